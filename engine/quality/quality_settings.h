#pragma once
// The engine's named quality presets, the current one, and the application's frame pacing.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/current_instance.h"
#include "engine/quality/frame_pacing.h"
#include "engine/quality/quality_preset.h"

namespace eng::quality {

// Holds the preset list and the settings that follow from it: the render scale for the
// drawing, and the target frame rate and vertical-sync count for the driver. Every change
// of the pacing reaches the attached IFramePacing at once. The newest instance alive is
// the current one (the one before it is current again when it goes). Main thread only.
class QualitySettings {
public:
    // Largest target frame rate the drivers accept.
    static constexpr int kMaxFrameRate = 1000;
    static constexpr int kMaxVSyncCount = 4;

    // Starts at `initialIndex` (the last preset when negative). Throws std::invalid_argument
    // for an empty list, a repeated or empty name, or a preset field out of range (each
    // message names the preset and the field), std::out_of_range for a bad initialIndex.
    explicit QualitySettings(std::vector<QualityPreset> presets = DefaultQualityPresets(), int initialIndex = -1);
    ~QualitySettings();
    QualitySettings(const QualitySettings&) = delete;
    QualitySettings& operator=(const QualitySettings&) = delete;

    // The newest instance alive; throws InvalidOperationException naming the fix when there is none.
    static QualitySettings& Current();
    static QualitySettings* TryCurrent();

    const std::vector<QualityPreset>& Presets() const { return _presets; }
    // The preset names in list order.
    std::vector<std::string> Names() const;
    int Count() const { return static_cast<int>(_presets.size()); }
    // The index of the first preset named exactly `name` (case-sensitive), or -1.
    int IndexOf(std::string_view name) const;

    int CurrentIndex() const { return _index; }
    const QualityPreset& CurrentPreset() const { return _presets[static_cast<std::size_t>(_index)]; }
    // Switches to the preset at `index`: its vSyncCount becomes the current one and the
    // pacing is applied. The render scale is an expensive change (the drawing's offscreen
    // picture is made again): without `applyExpensiveChanges` it waits for the next
    // switch that applies them. Throws std::out_of_range naming the index and the count.
    void SetQualityLevel(int index, bool applyExpensiveChanges = true);

    // The render scale in effect (see QualityPreset::renderScale).
    float RenderScale() const { return _renderScale; }

    // The rate the application asks for, 0 for no limit of its own. Throws
    // std::invalid_argument outside 0…kMaxFrameRate.
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond);
    // Refreshes waited per frame; set by each preset switch, overridable until the next.
    // Throws std::invalid_argument outside 0…kMaxVSyncCount.
    int VSyncCount() const { return _vSyncCount; }
    void SetVSyncCount(int count);
    // What the driver keeps: the lower of the target frame rate and the preset's cap
    // (either 0 meaning none), 0 for no limit.
    int EffectiveFrameRate() const;

    // Attaches the driver's pacing (null detaches) and applies the current pacing to it at once.
    void SetFramePacing(IFramePacing* pacing);
    // The attached pacing, or null: lets a holder detach only what it attached itself.
    IFramePacing* FramePacing() const { return _pacing; }

    // Expires when these settings go, for holders that may outlive them (a draw hook, the game).
    std::weak_ptr<const void> Lifetime() const { return _life; }

private:
    void ApplyPacing();

    std::vector<QualityPreset> _presets;
    int _index = 0;
    float _renderScale = 1;
    int _targetFrameRate = 0;
    int _vSyncCount = 0;
    IFramePacing* _pacing = nullptr;
    std::shared_ptr<const int> _life = std::make_shared<const int>(0);
    CurrentInstance<QualitySettings> _current{*this};  // last member: see engine/current_instance.h
};

}  // namespace eng::quality
