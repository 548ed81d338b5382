#pragma once
#include <string>
#include <vector>

#include "sim/RoundResult.h"
#include "sim/SimOptions.h"

// Gathers the rounds of a run and prints, for every measure, its samples, mean, standard
// deviation, minimum and maximum: as a table or as one JSON object.
class SimReport {
public:
    explicit SimReport(const SimOptions& options) : options_(options) {}

    void add(const RoundResult& round);
    // `roundsPerSecond` is the run's own speed, printed last.
    std::string format(bool json, double roundsPerSecond) const;

private:
    SimOptions options_;
    std::vector<double> first_, positions_, best_, allowed_, roomCards_, calls_, coins_, cash_, exp_, price_,
        cashPerPrice_;
    int noBingoRounds_ = 0;
};
