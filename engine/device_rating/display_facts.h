#pragma once
// Facts about the device's platform and screen that graphics settings depend on.
#include <optional>
#include <string>

namespace eng::device {

// What the platform reports about itself and its main display.
struct DisplayFacts {
    std::string platform;      // SDL's platform name, e.g. "Linux", "Android"
    std::optional<float> dpi;  // the main display's diagonal dots per inch; unknown without a display
    bool IsAndroid() const { return platform == "Android"; }
};

// Reads them now. The density needs the video system running (a window driver); without
// it, or when the display does not say, `dpi` is empty.
DisplayFacts CurrentDisplayFacts();

}  // namespace eng::device
