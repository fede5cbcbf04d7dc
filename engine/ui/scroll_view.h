#pragma once
// A view that scrolls its content: dragged, turned by the wheel, gliding and springing
// back at its edges, optionally snapping to whole pages side by side.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/object.h"
#include "engine/rx/observable.h"
#include "engine/ui/event_stream.h"
#include "engine/ui/layout_frame.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/scroll_motion.h"

namespace eng {
class RectTransform;
}

namespace eng::ui {

// On the viewport's object (give it a RectMask to clip, and a graphic, even a clear one,
// so presses between the content's graphics land on it). The content is a direct child
// of the viewport whose anchoredPosition the view moves; its rectangle against the
// viewport's gives the bounds: at rest the content covers the view, and content smaller
// than the view rests at its left or top edge.
//
// Paged (horizontal only): the content's active children are pages, each as wide as the
// viewport, laid side by side from the content's left by RefreshLayout; a released drag
// snaps to the page it was flicked towards (faster than swipeSpeed) or else the nearest;
// the wheel and GoToPage step pages. CurrentPage is the page shown or being snapped to.
//
// Each frame (LateUpdate, unscaled time) it moves on its own unless a pointer drags it.
// Main thread only.
class ScrollView : public PointerHandler {
public:
    // Wheel units per step of the wheel at sensitivity 1.
    static constexpr float kWheelStep = 60;

    // ---- Settings ----
    // The content: set directly, or by a path below the viewport (default "Content"),
    // looked up when used. Null (and reported once) when there is none.
    RectTransform* Content() const;
    void SetContent(RectTransform* content);
    void SetContentPath(std::string path);
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool on) { _horizontal = on; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool on) { _vertical = on; }
    const ScrollSettings& Settings() const { return _settings; }
    void SetSettings(const ScrollSettings& settings) { _settings = settings; }
    // Multiplies wheel turns.
    float ScrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float value) { _scrollSensitivity = value; }
    bool Paged() const { return _paged; }
    void SetPaged(bool on) { _paged = on; }
    // Units a second a release must move at to flick to the next page.
    float SwipeSpeed() const { return _swipeSpeed; }
    void SetSwipeSpeed(float value) { _swipeSpeed = value; }

    // ---- Pages ----
    // Pages now: the content's active children (0 when not paged or without content).
    int PageCount() const;
    // The page shown or being snapped to; 0 when not paged.
    int CurrentPage() const { return _currentPage; }
    // Every change of CurrentPage, with the new page.
    rx::Observable<int> OnPageChanged() const { return _pageChanged.AsObservable(); }
    // Goes to `page` (clamped to the pages there are), easing there, or at once when
    // `animate` is false; the page-changed event follows at once when the page changes.
    void GoToPage(int page, bool animate = true);
    // Lays the pages out again (paged: each as wide as the viewport, side by side, each
    // keeping its height; the content as wide as all of them) and puts the current page
    // in view at once. Call it after adding or removing pages or resizing the viewport.
    void RefreshLayout();

    // ---- State ----
    // The content's position (its anchoredPosition).
    glm::vec2 Position() const;
    // Moves the content at once, stopping any glide or snap.
    void SetPosition(glm::vec2 position);
    // The content's position range on each axis (min ≤ max), worked out now.
    glm::vec2 MinPosition() const;
    glm::vec2 MaxPosition() const;
    // The release speed of the last drag (units a second).
    glm::vec2 Velocity() const { return {_x.Velocity(), _y.Velocity()}; }
    bool Dragging() const { return _drag.has_value(); }

    bool Scrolls() const override { return true; }
    void OnScrollPress(const PointerEventData& e) override;
    void OnDragStart(const PointerEventData& e) override;
    void OnDragMove(const PointerEventData& e) override;
    void OnDragEnd(const PointerEventData& e) override;
    void OnWheel(const PointerEventData& e) override;

    // Takes the settings of `other` (for copies of objects); the content is found by the
    // copier from the same path.
    void CopyFrom(const ScrollView& other);

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Drag {
        std::int64_t pointerId;
        glm::vec2 pressedPointer;  // screen pixels
        glm::vec2 pressedPosition;  // the content's, in units
        glm::vec2 unitsPerPixel;    // screen pixels to the viewport's units, y flipped
        struct Sample {
            double time;
            glm::vec2 position;
        };
        std::vector<Sample> samples;  // the last moves, for the release speed
    };
    struct Bounds {
        glm::vec2 min, max, view;  // position range and the viewport's size, in units
    };

    std::optional<Bounds> WorkOutBounds() const;
    std::optional<LayoutFrame> ViewportFrame() const;
    float PagePosition(int page, const Bounds& bounds) const;
    void SetPage(int page);
    void Apply(glm::vec2 position);
    void SnapToPage(int page, bool animate);

    mutable WeakRef<RectTransform> _content;
    std::string _contentPath = "Content";  // empty when set directly
    mutable bool _reported = false;
    bool _horizontal = true;
    bool _vertical = true;
    ScrollSettings _settings;
    float _scrollSensitivity = 1;
    bool _paged = false;
    float _swipeSpeed = 500;
    int _currentPage = 0;
    EventStream<int> _pageChanged;
    ScrollMotion _x, _y;
    std::optional<Drag> _drag;
};

}  // namespace eng::ui
