// Character-map number labels: a value (double) shown through one overridable formatter
// and able to roll to other values (ZKNumberRoll.h). The maps hold the cells '0' to '9'
// and ':' after them; CommaAtlasNumber draws its group separator in the ':' cell and
// TimeLabelAtlas its clock colon.
#pragma once

#include "widgets/ZKNumberFormat.h"
#include "widgets/ZKNumberRoll.h"

#include "engine/text/LabelAtlas.h"

class ZKAtlasNumber : public eng::LabelAtlas {
public:
    /// Hands the label to the autorelease pool, sets up the map (cell sizes truncated) and shows `value`.
    void createView(const char* charMapFile, float cellWidth, float cellHeight, unsigned startChar, double value);

    /// Shows and stores `v`; a running roll goes on.
    void setValue(double v);
    double getValue() const { return value_; }
    /// Stops the running roll and shows exactly `v`.
    void immediatelySetValue(double v);
    /// Rolls by `amount`; a roll still running first jumps to where it would have ended.
    void addValueEffect(double amount, float duration);
    /// Rolls to `target` from wherever the label is now (a running roll stops where it is).
    void setValueEffect(double target, float duration);

    /// Writes the text of `value` into `buffer` (kNumberTextSize bytes): "%lld" of it truncated.
    virtual void formatValue(char* buffer, double value);
    /// From now on the label shrinks (never grows) so that its text is at most `width`
    /// points wide, as in a badge that holds one or two digits; 0 lets it be.
    void setFitWidth(float width);

protected:
    double value_ = 0.0;

private:
    std::string shownText_; // reused, so long texts cost no allocation per roll step
    float fitWidth_ = 0.f;
};

/// Groups thousands with the ':' cell: 1234567 shows as 1:234:567.
class CommaAtlasNumber : public ZKAtlasNumber {
public:
    void formatValue(char* buffer, double value) override;
};

/// Shows seconds as hours:minutes:seconds.
class TimeLabelAtlas : public ZKAtlasNumber {
public:
    void formatValue(char* buffer, double value) override;
};

using ZKAtlasNumberChangeBy = ZKNumberRollBy<ZKAtlasNumber, double>;
using ZKAtlasNumberChangeTo = ZKNumberRollTo<ZKAtlasNumber, double>;
