#pragma once
// The device-rating service as its users see it.
namespace eng::device {

// Rates the machine the game runs on. Main thread only.
class IDeviceRating {
public:
    virtual ~IDeviceRating() = default;
    // Measures the device now; may take a few milliseconds.
    virtual void Rate() = 0;
    // The average score of the last Rate; 0 before it, or when nothing could be measured.
    virtual double AverageScore() const = 0;
};

}  // namespace eng::device
