#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// Small structure-aware changes to JSON inputs for the corpus loop: byte flips, cut and doubled
// spans, splices between inputs, and tokens known to hurt loaders (huge numbers, deep nesting,
// self-use of a template, control characters).
class InputMutator final {
public:
    explicit InputMutator(std::uint64_t seed) : random_(seed) {}
    std::string mutate(const std::string& input, const std::vector<std::string>& corpus);

private:
    std::size_t below(std::size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
    }
    std::mt19937_64 random_;
};
