#pragma once
// A short CPU benchmark: how much mixed integer and floating-point work a core does.
#include <chrono>

namespace eng::device {

// One work unit is a fixed block of integer hashing and floating-point polynomial steps
// that the optimiser cannot fold away. Runs units on the calling thread until `budget`
// has passed on the steady clock (at least one unit) and returns the units done per
// millisecond; 0 when the clock did not move. Throws std::invalid_argument for a budget
// of 0 or less.
double RunCpuBenchmark(std::chrono::microseconds budget = std::chrono::milliseconds(5));

}  // namespace eng::device
