// Font number labels: value, coin formatters and the roll entry points.
#include "widgets/ZKLabelNumber.h"

#include "widgets/ZKFitWidth.h"

#include <cstdio>

// Shows a double as text in a ZKLabel. createView builds the inner label with a placeholder, then
// setValue replaces the text, stores the unrounded value and refits the scale. Subclasses change
// only formatValue.
void ZKLabelNumber::createView(double value, const char* fontName, int fontSize)
{
    ZKLabel::createView("0", fontName, fontSize);
    setValue(value);
}

void ZKLabelNumber::setValue(double v)
{
    char text[kNumberTextSize] = {};
    formatValue(text, v);
    setString(text);
    value_ = v;
    // setString has already refreshed the content size, so the fit measures the new text.
    if (fitWidth_ > 0.f) shrinkToWidth(*this, fitWidth_);
}

void ZKLabelNumber::setFitWidth(float width)
{
    fitWidth_ = width;
    if (fitWidth_ > 0.f) shrinkToWidth(*this, fitWidth_);
}

void ZKLabelNumber::immediatelySetValue(double v)
{
    zknumberroll::immediatelySetValue(*this, v);
}

void ZKLabelNumber::addValueEffect(double amount, float duration)
{
    zknumberroll::addValueEffect(*this, amount, duration);
}

void ZKLabelNumber::setValueEffect(double target, float duration)
{
    zknumberroll::setValueEffect(*this, target, duration);
}

void ZKLabelNumber::formatValue(char* buffer, double value)
{
    // wholeCoins32 stops at the int range: 3000000000 shows as 2147483647.
    std::snprintf(buffer, kNumberTextSize, "%d", wholeCoins32(value));
}

void MoneyLabel::formatValue(char* buffer, double value)
{
    // Counts in 64 bits, so 3000000000 reads "3,000,000,000 coins", while 1 reads "1 coin".
    formatCoins(buffer, kNumberTextSize, value);
}

void MoneyLabelComma::formatValue(char* buffer, double value)
{
    formatGrouped(buffer, kNumberTextSize, wholeCoins32(value), ',', "");
}
