#include "engine/render/fps_counter.h"

namespace eng::render {

void FpsCounter::AddFrame(double seconds) {
    if (!(seconds > 0)) seconds = 0;
    _elapsed += seconds;
    ++_frames;
    if (_elapsed >= _window - 1e-9) {  // 30 frames of 1/60 s add up to a hair under 0.5
        _fps = static_cast<double>(_frames) / _elapsed;
        _filledOnce = true;
        _elapsed = 0;
        _frames = 0;
    } else if (!_filledOnce && _elapsed > 0) {
        _fps = static_cast<double>(_frames) / _elapsed;
    }
}

}  // namespace eng::render
