// Font number labels: value, money formatters and the roll entry points.
#include "widgets/ZKLabelNumber.h"

#include <cstdio>

void ZKLabelNumber::createView(float value, const char* fontName, int fontSize)
{
    ZKLabel::createView("0", fontName, fontSize);
    setValue(value);
}

void ZKLabelNumber::setValue(float v)
{
    char text[kNumberTextSize] = {};
    formatValue(text, v);
    setString(text);
    value_ = v;
}

void ZKLabelNumber::immediatelySetValue(float v)
{
    zknumberroll::immediatelySetValue(*this, v);
}

void ZKLabelNumber::addValueEffect(float amount, float duration)
{
    zknumberroll::addValueEffect(*this, amount, duration);
}

void ZKLabelNumber::setValueEffect(float target, float duration)
{
    zknumberroll::setValueEffect(*this, target, duration);
}

void ZKLabelNumber::formatValue(char* buffer, float value)
{
    std::snprintf(buffer, kNumberTextSize, "%d", truncateToInt32(value));
}

void MoneyLabel::formatValue(char* buffer, float value)
{
    std::snprintf(buffer, kNumberTextSize, "$ %d", truncateToInt32(value));
}

void MoneyLabel1f::formatValue(char* buffer, float value)
{
    std::snprintf(buffer, kNumberTextSize, "$%.1f", static_cast<double>(value));
}

void MoneyLabelComma::formatValue(char* buffer, float value)
{
    formatGrouped(buffer, kNumberTextSize, truncateToInt32(value), ',', "$");
}
