#include "game/support/format.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>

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
    const int length = std::snprintf(nullptr, 0, pattern, value);
    std::string text(length, '\0');
    std::snprintf(text.data(), text.size() + 1, pattern, value);
    return text == "-0" ? "0" : text;
}

// fmod is exact at any size; value - floor(value / m) * m drifts out of range past 2^53.
double flooredModulo(double value, double modulus) {
    double remainder = std::fmod(value, modulus);
    if (remainder < 0) remainder += modulus;
    // A tiny negative remainder plus the modulus rounds to the modulus itself.
    return remainder == modulus ? std::nextafter(modulus, 0.0) : remainder;
}

} // namespace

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

std::string getFlatNum(double value) { return printed("%.0f", value); }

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
