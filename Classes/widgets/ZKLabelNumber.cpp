// Font number labels: value, money formatters and the roll entry points.
#include "widgets/ZKLabelNumber.h"

#include <cstdio>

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
    std::snprintf(buffer, kNumberTextSize, "%d", wholeCoins32(value));
}

void MoneyLabel::formatValue(char* buffer, double value)
{
    std::snprintf(buffer, kNumberTextSize, "$ %d", wholeCoins32(value));
}

void MoneyLabel1f::formatValue(char* buffer, double value)
{
    std::snprintf(buffer, kNumberTextSize, "$%.1f", value);
}

void MoneyLabelComma::formatValue(char* buffer, double value)
{
    formatGrouped(buffer, kNumberTextSize, wholeCoins32(value), ',', "$");
}
