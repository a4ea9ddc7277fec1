/*
 * Adjusts, formats and looks up currency amounts, working in 64 bits so that values near the int
 * limits do not overflow midway.
 */
#include "core/currencies/currency.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace varnholt::kestrane::core {

namespace {
int ClampedSum(std::int64_t a, std::int64_t b) {
    // Two int-sized inputs always fit here; 2147483647 plus 1 is then clamped back to 2147483647.
    const std::int64_t sum = a + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

std::string Currency::ToString() const {
    // Widened first because the lowest int has no positive counterpart in int.
    const std::int64_t value = Value;
    if (value < 0)
        return fmt::format("-{:03}", -value);
    return fmt::format("{:03}", value);
}

void Currency::AddValue(Currency& currency, int value) {
    currency.Value = ClampedSum(currency.Value, value);
}

void Currency::SubstractValue(Currency& currency, int value) {
    // Widened before the minus sign for the same reason.
    currency.Value = ClampedSum(currency.Value, -static_cast<std::int64_t>(value));
}

std::shared_ptr<Currency> Currency::FindCurrency(std::span<const std::shared_ptr<Currency>> allCurrencies,
                                                 std::string_view key) {
    for (const auto& currency : allCurrencies) {
        if (currency && currency->Key == key)
            return currency;
    }
    return nullptr;
}

}  // namespace varnholt::kestrane::core
