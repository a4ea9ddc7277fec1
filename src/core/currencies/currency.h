#pragma once
/// The player's currencies: command points (earned in play), gold (bought) and the
/// player-versus-player currency. Each is a key and a whole-number amount, without a
/// floor. Lists of currencies hold them by shared pointer, as the powerup table's
/// costs do: a record and its copies name the same amounts.

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace varnholt::kestrane::core {

class Currency {
public:
    Currency(std::string key, int value) : Key(std::move(key)), Value(value) {}
    virtual ~Currency() = default;

    /// The name shown to the player.
    virtual std::string GetName() const = 0;
    /// Value as at least three digits, zero-padded after any sign: 007, 1234, -005.
    std::string ToString() const;

    // The sums stop at the ends of the int range rather than wrap.
    static void AddValue(Currency& currency, int value);
    static void SubstractValue(Currency& currency, int value);
    /// The first currency whose key is exactly `key`; empty when none is.
    static std::shared_ptr<Currency> FindCurrency(std::span<const std::shared_ptr<Currency>> allCurrencies,
                                                  std::string_view key);

    std::string Key;
    int Value;
};

class CommandPoints : public Currency {
public:
    static constexpr std::string_view key = "command_points";
    explicit CommandPoints(int value = 0) : Currency(std::string(key), value) {}
    std::string GetName() const override { return "Command Points"; }
};

class Gold : public Currency {
public:
    static constexpr std::string_view key = "gold";
    explicit Gold(int value = 0) : Currency(std::string(key), value) {}
    std::string GetName() const override { return "Gold"; }
};

class PVPCurrency : public Currency {
public:
    static constexpr std::string_view key = "pvp_currency";
    explicit PVPCurrency(int value = 0) : Currency(std::string(key), value) {}
    std::string GetName() const override { return "King's Shilling"; }
};

}  // namespace varnholt::kestrane::core
