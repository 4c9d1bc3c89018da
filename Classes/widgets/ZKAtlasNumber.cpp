// Character-map number labels: value, formatters and the roll entry points.
#include "widgets/ZKAtlasNumber.h"

#include "widgets/ZKFitWidth.h"

#include <cstdio>

// Draws a double with the cells of a character map. setValue changes text, stored value and scale
// together, and subclasses alter only the text through formatValue. createView comes first,
// because it loads the map that setValue draws with.
void ZKAtlasNumber::createView(const char* charMapFile, float cellWidth, float cellHeight, unsigned startChar,
                               double value)
{
    autorelease();
    // A map that cannot load leaves the label blank but working (the texture cache logs it).
    initWithString("0", charMapFile ? charMapFile : "", static_cast<unsigned>(cellWidth),
                   static_cast<unsigned>(cellHeight), startChar);
    setValue(value);
}

void ZKAtlasNumber::setValue(double v)
{
    char text[kNumberTextSize] = {};
    formatValue(text, v);
    shownText_.assign(text);
    setString(shownText_);
    value_ = v;
    // Has to follow setString, as it measures the new text: 80 points in a width of 60 gives scale
    // 0.75.
    if (fitWidth_ > 0.f) shrinkToWidth(*this, fitWidth_);
}

void ZKAtlasNumber::setFitWidth(float width)
{
    fitWidth_ = width;
    // A width of 0 ends the fitting but keeps the scale already applied.
    if (fitWidth_ > 0.f) shrinkToWidth(*this, fitWidth_);
}

void ZKAtlasNumber::immediatelySetValue(double v)
{
    zknumberroll::immediatelySetValue(*this, v);
}

void ZKAtlasNumber::addValueEffect(double amount, float duration)
{
    zknumberroll::addValueEffect(*this, amount, duration);
}

void ZKAtlasNumber::setValueEffect(double target, float duration)
{
    zknumberroll::setValueEffect(*this, target, duration);
}

void ZKAtlasNumber::formatValue(char* buffer, double value)
{
    // wholeCoins adds a tiny tolerance before truncating, so 2.9999999 shows as 3 and 2.7 as 2.
    std::snprintf(buffer, kNumberTextSize, "%lld", wholeCoins(value));
}

void CommaAtlasNumber::formatValue(char* buffer, double value)
{
    formatGrouped(buffer, kNumberTextSize, wholeCoins(value), ':', "");
}

void TimeLabelAtlas::formatValue(char* buffer, double value)
{
    // 3725 seconds shows as 01:02:05.
    std::snprintf(buffer, kNumberTextSize, "%s", valueToTimeString1(value).c_str());
}
