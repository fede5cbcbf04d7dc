/*
 * Scrolls by writing the content's anchoredPosition, which is the position of record; the two
 * ScrollMotion members hold speed and snap target and are realigned to it before they move. A drag
 * computes positions from its press point and, when it ends, hands a speed to the motions or picks
 * a page to snap to. LateUpdate then steps the motions and writes the result back. While a drag is
 * held, LateUpdate and the wheel do nothing. Bounds are worked out afresh from the current
 * rectangles at each use, so they are not cached across layout changes.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui/object_path.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_layout.h"
#include "engine/ui/ui_system.h"

namespace eng::ui {
namespace {
// The release speed is the travel over the moves of this last stretch of time.
constexpr double kSpeedWindow = 0.1;

// Unscaled, so the game's time scale does not distort release speeds. Without an engine each
// sample gets time 0, and OnDragEnd then reports no speed.
double Now() {
    const Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->GetTime().unscaledTime : 0;
}
}  // namespace

// Keeps the last content found and looks the path up again once that one is gone or being
// destroyed. An empty path means the content was set directly, so there is nothing to fall back
// on.
RectTransform* ScrollView::Content() const {
    if (RectTransform* found = _content.Get(); found != nullptr && !found->IsDestroying()) return found;
    if (_contentPath.empty()) return nullptr;
    SceneObject* object = FindByPath(GameObject(), _contentPath);
    RectTransform* found = object != nullptr ? object->GetComponent<RectTransform>() : nullptr;
    // Positions are the content's own against the viewport's rectangle: only a child works.
    if (found != nullptr && object->Parent() != &GameObject()) found = nullptr;
    // Only the message is limited to once; the lookup runs again on later calls, so a child added
    // afterwards is still found.
    if (found == nullptr && !_reported) {
        _reported = true;
        Log::Error("ScrollView on '" + ObjectPath(GameObject()) + "': content '" + _contentPath +
                       "' names no direct child with a RectTransform; give the viewport a child of that name "
                       "or set \"content\"",
                   this);
    }
    _content = found;
    return found;
}

void ScrollView::SetContent(RectTransform* content) {
    _content = content;
    _contentPath.clear();
    _reported = false;
}

void ScrollView::SetContentPath(std::string path) {
    _content = nullptr;
    _contentPath = std::move(path);
    _reported = false;
}

std::optional<LayoutFrame> ScrollView::ViewportFrame() const {
    const UiSystem* ui = UiSystem::TryCurrent();
    if (ui == nullptr) return std::nullopt;
    return FrameOf(GameObject(), ui->View());
}

// Moving anchoredPosition by some amount moves the rectangle by the same amount, so each bound is
// the current position plus the gap between two edges.
std::optional<ScrollView::Bounds> ScrollView::WorkOutBounds() const {
    RectTransform* content = Content();
    const std::optional<LayoutFrame> frame = ViewportFrame();
    if (content == nullptr || !frame) return std::nullopt;
    const LayoutRect view = frame->rect;
    const LayoutRect local{{0, 0}, view.Size()};  // the viewport's rectangle as its children see it
    const LayoutRect now = content->Resolve(local);
    const glm::vec2 at = content->AnchoredPosition();
    Bounds b;
    b.view = view.Size();
    // x: the content's left edge at most at the view's, its right edge at least at the view's.
    b.max.x = at.x + (local.min.x - now.min.x);
    // With a view 400 wide and content 1000 wide resting at x 0, max is 0 and min is 400 - 1000 =
    // -600. Content 200 wide would give +200, which the min cuts to 0, so both bounds meet at the
    // left edge.
    b.min.x = std::min(b.max.x, at.x + (local.max.x - now.max.x));
    // y (up): its top at least at the view's top, its bottom at most at the view's bottom;
    // content shorter than the view rests at the top.
    b.min.y = at.y + (local.max.y - now.max.y);
    // For a view 300 tall and content 900 tall aligned at the top, min is 0 and max is 600, the
    // position that shows the content's bottom.
    b.max.y = std::max(b.min.y, at.y + (local.min.y - now.min.y));
    return b;
}

glm::vec2 ScrollView::Position() const {
    const RectTransform* content = Content();
    return content != nullptr ? content->AnchoredPosition() : glm::vec2(0);
}

glm::vec2 ScrollView::MinPosition() const {
    const auto b = WorkOutBounds();
    return b ? b->min : glm::vec2(0);
}

glm::vec2 ScrollView::MaxPosition() const {
    const auto b = WorkOutBounds();
    return b ? b->max : glm::vec2(0);
}

void ScrollView::Apply(glm::vec2 position) {
    if (RectTransform* content = Content()) content->SetAnchoredPosition(position);
}

// Both motions jump along with the content, or an old glide or snap would carry on. The position
// is not clamped here.
void ScrollView::SetPosition(glm::vec2 position) {
    _x.Jump(position.x);
    _y.Jump(position.y);
    Apply(position);
}

int ScrollView::PageCount() const {
    const RectTransform* content = _paged ? Content() : nullptr;
    if (content == nullptr) return 0;
    int count = 0;
    for (const auto& child : content->GameObject().Children()) count += child->ActiveSelf() ? 1 : 0;
    return count;
}

// Page 0 sits at the right-hand bound and each further page lies one view width to the left: with
// max 0 and width 400, page 2 is at -800.
float ScrollView::PagePosition(int page, const Bounds& bounds) const { return bounds.max.x - page * bounds.view.x; }

void ScrollView::SetPage(int page) {
    // Listeners hear only real changes, and the new page is stored before the event, so
    // CurrentPage already agrees with it.
    if (page == _currentPage) return;
    _currentPage = page;
    _pageChanged.Emit(page);
}

void ScrollView::SnapToPage(int page, bool animate) {
    const auto bounds = WorkOutBounds();
    if (!bounds) return;
    const float target = PagePosition(page, *bounds);
    if (animate) {
        // The jump makes the snap start from where the content is now; LateUpdate does the easing.
        _x.Jump(Position().x);
        _x.SnapTo(target);
    } else {
        SetPosition({target, Position().y});
    }
}

void ScrollView::GoToPage(int page, bool animate) {
    const int count = PageCount();
    // Also the way out when the view is not paged, since PageCount is then 0.
    if (count == 0) return;
    const int clamped = std::clamp(page, 0, count - 1);
    if (clamped != page) {
        Log::Warning("ScrollView on '" + ObjectPath(GameObject()) + "': no page " + std::to_string(page) + " of " +
                         std::to_string(count) + "; going to page " + std::to_string(clamped),
                     this);
    }
    // A held drag would keep LateUpdate from running the snap. Later moves of that pointer are
    // ignored because no drag is left to match.
    _drag.reset();
    SetPage(clamped);
    SnapToPage(clamped, animate);
}

void ScrollView::RefreshLayout() {
    RectTransform* content = Content();
    const std::optional<LayoutFrame> frame = ViewportFrame();
    if (!_paged || content == nullptr || !frame) return;
    const glm::vec2 view = frame->rect.Size();
    const LayoutRect local{{0, 0}, view};
    float x = 0;
    float tallest = 0;
    for (const auto& child : content->GameObject().Children()) {
        if (!child->ActiveSelf()) continue;
        auto* page = child->GetComponent<RectTransform>();
        if (page == nullptr) continue;
        // Measured before the anchors change, because a stretched page gets its height from them.
        // The content's own rectangle is changed only after the loop for the same reason.
        const float height = page->Resolve(content->Resolve(local)).Size().y;
        page->SetAnchorMin({0, 1});
        page->SetAnchorMax({0, 1});
        page->SetPivot({0, 1});
        page->SetAnchoredPosition({x, 0});
        page->SetSizeDelta({view.x, height});
        tallest = std::max(tallest, height);
        x += view.x;
    }
    // The content hangs from the viewport's top-left corner, as wide as its pages.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({0, 1});
    content->SetPivot({0, 1});
    content->SetSizeDelta({std::max(x, view.x), std::max(tallest, view.y)});
    content->SetAnchoredPosition({0, 0});
    const int count = PageCount();
    // Pages may have gone since the last layout, so the current one is brought back into range,
    // with an event if it changes.
    SetPage(count == 0 ? 0 : std::clamp(_currentPage, 0, count - 1));
    // Sets the position through SetPosition, which also realigns the motions after the direct
    // write above.
    SnapToPage(_currentPage, false);
}

void ScrollView::OnScrollPress(const PointerEventData&) {
    // A touch stops a glide where it is; a snap goes on unless the touch drags.
    const glm::vec2 at = Position();
    if (!_x.SnapTarget()) _x.Jump(at.x);
    if (!_y.SnapTarget()) _y.Jump(at.y);
}

void ScrollView::OnDragStart(const PointerEventData& e) {
    if (_drag) return;  // the first finger scrolls; others are ignored until it lets go
    const std::optional<LayoutFrame> frame = ViewportFrame();
    if (!frame || Content() == nullptr) return;
    const glm::vec2 scale = frame->scale;
    // Travel counts from the press, not from where the drag was recognised. Screen y grows
    // downwards and units upwards, hence the minus: at scale 2, 20 pixels down are -10 units. A
    // zero scale gives no travel instead of a division by zero.
    _drag = Drag{e.pointerId, e.pressPosition, Position(),
                 {scale.x != 0 ? 1 / scale.x : 0, scale.y != 0 ? -1 / scale.y : 0}, {}};
    // Ends a snap that OnScrollPress left running.
    _x.Jump(Position().x);
    _y.Jump(Position().y);
    OnDragMove(e);
}

void ScrollView::OnDragMove(const PointerEventData& e) {
    if (!_drag || e.pointerId != _drag->pointerId) return;
    const auto bounds = WorkOutBounds();
    if (!bounds) return;
    const glm::vec2 travel = (e.position - _drag->pressedPointer) * _drag->unitsPerPixel;
    // Each move starts again from the pressed position instead of adding to the last one, so the
    // rubber band does not compound and a returning pointer brings the content back.
    glm::vec2 position = _drag->pressedPosition;
    if (_horizontal) {
        position.x = ScrollMotion::Dragged(_drag->pressedPosition.x, travel.x, bounds->min.x, bounds->max.x,
                                           bounds->view.x, _settings.movementType);
    }
    if (_vertical && !_paged) {
        position.y = ScrollMotion::Dragged(_drag->pressedPosition.y, travel.y, bounds->min.y, bounds->max.y,
                                           bounds->view.y, _settings.movementType);
    }
    const double now = Now();
    auto& samples = _drag->samples;
    // Trimming keeps at least two samples and one at or beyond the window's edge: with times 0,
    // 0.05, 0.12 and 0.2, only the first is dropped.
    samples.push_back({now, position});
    while (samples.size() > 2 && now - samples[1].time > kSpeedWindow) samples.erase(samples.begin());
    SetPosition(position);
}

void ScrollView::OnDragEnd(const PointerEventData& e) {
    if (!_drag || e.pointerId != _drag->pointerId) return;
    glm::vec2 velocity{0};
    const auto& samples = _drag->samples;
    // Needs two samples at different times, which also rules out dividing by zero.
    if (samples.size() >= 2 && samples.back().time > samples.front().time) {
        velocity = (samples.back().position - samples.front().position) /
                   static_cast<float>(samples.back().time - samples.front().time);
    }
    // Only now, since `samples` refers into the drag.
    _drag.reset();
    if (_paged) {
        const auto bounds = WorkOutBounds();
        if (!bounds || !(bounds->view.x > 0)) return;
        // Pages from the first, as a fraction: 1.3 is a third of the way from page 1 to 2.
        const float along = (bounds->max.x - Position().x) / bounds->view.x;
        int page = static_cast<int>(std::lround(along));
        // Content moving left leads to the next page, but only if it already lies past the current
        // one; a flick back towards the current page settles on the nearest. On page 1 at 1.2, a
        // speed of -800 against a swipeSpeed of 500 gives page 2, where rounding alone gives 1.
        if (velocity.x < -_swipeSpeed && along > _currentPage) page = _currentPage + 1;
        if (velocity.x > _swipeSpeed && along < _currentPage) page = _currentPage - 1;
        // The inner max keeps the range valid when there are no pages.
        page = std::clamp(page, 0, std::max(0, PageCount() - 1));
        SetPage(page);
        SnapToPage(page, true);
        return;
    }
    // A switched-off axis gets no speed, yet LateUpdate can still bring it back inside its bounds.
    _x.Release(_horizontal ? velocity.x : 0, _settings);
    _y.Release(_vertical ? velocity.y : 0, _settings);
}

void ScrollView::OnWheel(const PointerEventData& e) {
    if (_drag) return;
    // A wheel turns about its y; a view that only goes across takes y as across.
    const float turn = e.wheel.y != 0 ? e.wheel.y : -e.wheel.x;
    if (turn == 0) return;
    if (_paged) {
        // Steps from the page being snapped to, so a second turn during the easing goes one page
        // further.
        GoToPage(_currentPage + (turn > 0 ? -1 : 1));
        return;
    }
    const auto bounds = WorkOutBounds();
    if (!bounds) return;
    const float step = turn * kWheelStep * _scrollSensitivity;
    glm::vec2 position = Position();
    // Turning up shows what is above (content down) or to the left (content right).
    if (_vertical) {
        // The wheel stops at the bounds whatever the movement type. One turn up at sensitivity 1
        // takes y from 100 to 40.
        position.y = std::clamp(position.y - step, bounds->min.y, bounds->max.y);
    } else if (_horizontal) {
        position.x = std::clamp(position.x + step, bounds->min.x, bounds->max.x);
    }
    SetPosition(position);
}

void ScrollView::LateUpdate() {
    if (_drag) return;
    const auto bounds = WorkOutBounds();
    if (!bounds) return;
    const glm::vec2 at = Position();
    const bool moving = _x.Moving(bounds->min.x, bounds->max.x, _settings) ||
                        _y.Moving(bounds->min.y, bounds->max.y, _settings);
    // At rest nothing is written, so a position set from elsewhere stays.
    if (!moving) return;
    // The motions start from where the content is: layout or code may have moved it.
    if (!_x.SnapTarget() && _x.Position() != at.x) _x.Jump(at.x);
    // Exact comparison works because Apply stored this very value; a difference means something
    // else moved the content, and the jump then drops the glide's speed.
    if (!_y.SnapTarget() && _y.Position() != at.y) _y.Jump(at.y);
    const Engine* engine = Engine::TryCurrent();
    // Without an engine the step is 0 and the motions stay put.
    const auto dt = static_cast<float>(engine != nullptr ? engine->GetTime().unscaledDeltaTime : 0);
    _x.Step(dt, bounds->min.x, bounds->max.x, _settings);
    _y.Step(dt, bounds->min.y, bounds->max.y, _settings);
    Apply({_x.Position(), _y.Position()});
}

void ScrollView::OnDisable() {
    PointerHandler::OnDisable();
    // A drag cut off by a deactivation never ends; the next show starts at rest.
    _drag.reset();
}

void ScrollView::CopyFrom(const ScrollView& other) {
    _contentPath = other._contentPath;
    // A directly set content has no path, so one is derived from the source's hierarchy; the copy
    // then finds its own child instead of sharing the source's.
    if (_contentPath.empty()) {
        if (const RectTransform* content = other.Content()) {
            _contentPath = PathBelow(other.GameObject(), content->GameObject()).value_or("");
        }
    }
    _horizontal = other._horizontal;
    _vertical = other._vertical;
    _settings = other._settings;
    _scrollSensitivity = other._scrollSensitivity;
    _paged = other._paged;
    _swipeSpeed = other._swipeSpeed;
    // Assigned directly, so copying raises no page event.
    _currentPage = other._currentPage;
}

}  // namespace eng::ui
