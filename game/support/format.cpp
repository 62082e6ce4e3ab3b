#include "game/support/format.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace vorpido::format {
namespace {

// printf's texts for values that have no digits to show.
std::string nonFiniteText(double value) {
    if (std::isnan(value)) return "nan";
    return value < 0 ? "-inf" : "inf";
}

std::string printed(const char* pattern, double value) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    if (value == 0) value = 0; // no "-0"
    // One printing where the text fits (every save prints its statistics so).
    char fits[64];
    const int length = std::snprintf(fits, sizeof fits, pattern, value);
    std::string text(static_cast<std::size_t>(length), '\0');
    if (static_cast<std::size_t>(length) < sizeof fits) std::copy(fits, fits + length, text.begin());
    else std::snprintf(text.data(), text.size() + 1, pattern, value);
    return text == "-0" ? "0" : text;
}

// fmod is exact at any size; value - floor(value / m) * m drifts out of range past 2^53.
double flooredModulo(double value, double modulus) {
    double remainder = std::fmod(value, modulus);
    if (remainder < 0) remainder += modulus;
    // A tiny negative remainder plus the modulus rounds to the modulus itself.
    return remainder == modulus ? std::nextafter(modulus, 0.0) : remainder;
}

// Short-scale names of 10^15, 10^18, ... 10^63.
constexpr std::array<std::string_view, 17> kScaleNames = {
    "quadrillion",  "quintillion",     "sextillion",    "septillion",     "octillion",         "nonillion",
    "decillion",    "undecillion",     "duodecillion",  "tredecillion",   "quattuordecillion", "quindecillion",
    "sexdecillion", "septendecillion", "octodecillion", "novemdecillion", "vigintillion",
};
constexpr int kFirstNamedExponent = 15;
constexpr std::size_t kExactDigits = 15;

// "1234" + 3 decimals from `digits` after `whole` of them, trailing zeros dropped.
std::string leadingDigits(const std::string& digits, std::size_t whole) {
    std::string text = digits.substr(0, whole);
    std::string decimals = digits.substr(whole, 3);
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    if (!decimals.empty()) text += "." + decimals;
    return text;
}

std::string namedCountText(double magnitude) {
    // Fifteen significant digits, rounded once: all the double holds.
    char printed[32];
    std::snprintf(printed, sizeof printed, "%.14e", magnitude);
    const std::string text = printed;
    const std::string digits = text.substr(0, 1) + text.substr(2, kExactDigits - 1);
    const int exponent = std::atoi(text.c_str() + text.find('e') + 1);
    const std::size_t name = static_cast<std::size_t>((exponent - kFirstNamedExponent) / 3);
    if (name >= kScaleNames.size()) return leadingDigits(digits, 1) + "e" + std::to_string(exponent);
    return leadingDigits(digits, static_cast<std::size_t>(exponent % 3 + 1)) + " " + std::string(kScaleNames[name]);
}

// Fourteen significant digits in all, three decimals at most: what the game
// shows of a fraction without float noise.
constexpr int kShownDigits = 14;
constexpr int kMostDecimals = 3;
constexpr double kFractionShownBelow = 1e14;

std::string fractionText(double value) {
    const double magnitude = std::fabs(value);
    const int wholeDigits = magnitude < 1 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    const int decimals = std::clamp(kShownDigits - wholeDigits, 0, kMostDecimals);
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string shown = text;
    if (shown.find('.') != std::string::npos) {
        while (shown.back() == '0') shown.pop_back();
        if (shown.back() == '.') shown.pop_back();
    }
    return formatPrice(shown == "-0" ? "0" : shown);
}

} // namespace

std::string countText(double value) {
    if (std::isnan(value)) return "?";
    if (std::isinf(value)) return value < 0 ? "-infinite" : "infinite";
    const std::string flat = getFlatNum(value);
    const std::size_t digitCount = flat.size() - (flat.front() == '-' ? 1 : 0);
    if (digitCount <= kExactDigits) return formatPrice(flat);
    return (value < 0 ? "-" : "") + namedCountText(std::fabs(value));
}

std::string amountText(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= kFractionShownBelow || value == std::trunc(value))
        return countText(value);
    return fractionText(value);
}

std::string numberText(double value) { return printed("%.14g", value); }

std::string formatPrice(std::string_view text) {
    std::size_t digitsBegin = !text.empty() && text.front() == '-' ? 1 : 0;
    std::size_t digitsEnd = digitsBegin;
    while (digitsEnd < text.size() && std::isdigit(static_cast<unsigned char>(text[digitsEnd]))) ++digitsEnd;
    std::string grouped(text.substr(0, digitsBegin));
    const std::size_t digitCount = digitsEnd - digitsBegin;
    for (std::size_t i = 0; i < digitCount; ++i) {
        if (i > 0 && (digitCount - i) % 3 == 0) grouped += ',';
        grouped += text[digitsBegin + i];
    }
    grouped += text.substr(digitsEnd);
    return grouped;
}

std::string formatPrice(double value) { return formatPrice(numberText(value)); }

// printf's "%.0f" digits without its pattern parsing: the total is printed at every tap.
std::string getFlatNum(double value) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    char digits[std::numeric_limits<double>::max_exponent10 + 3]; // sign, 309 digits
    char* end = std::to_chars(std::begin(digits), std::end(digits), value, std::chars_format::fixed, 0).ptr;
    const std::string text(digits, end);
    return text == "-0" ? "0" : text;
}

double round(double value) { return std::floor(value + 0.5); }

double round(double value, int places) {
    const double scale = std::pow(10.0, places);
    return std::floor(value * scale + 0.5) / scale;
}

TimeParts formatTimeFromSec(double seconds) {
    return {std::floor(seconds / 86400), std::floor(flooredModulo(seconds, 86400) / 3600),
            std::floor(flooredModulo(seconds, 3600) / 60), flooredModulo(seconds, 60)};
}

} // namespace vorpido::format
