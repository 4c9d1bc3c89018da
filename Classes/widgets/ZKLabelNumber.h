// Font number labels: a ZKLabel holding a value (double) shown through one overridable
// formatter and able to roll to other values (ZKNumberRoll.h), with the coin formats of
// the bonus games and banners (coins are never shown as money).
#pragma once

#include "widgets/ZKLabel.h"
#include "widgets/ZKNumberFormat.h"
#include "widgets/ZKNumberRoll.h"

class ZKLabelNumber : public ZKLabel {
public:
    /// Builds the label ("0" in `fontName` at `fontSize`, see ZKLabel) and shows `value`.
    void createView(double value, const char* fontName, int fontSize);

    /// Shows and stores `v`; a running roll goes on.
    void setValue(double v);
    double getValue() const { return value_; }
    /// Stops the running roll and shows exactly `v`.
    void immediatelySetValue(double v);
    /// Rolls by `amount`; a roll still running first jumps to where it would have ended.
    void addValueEffect(double amount, float duration);
    /// Rolls to `target` from wherever the label is now (a running roll stops where it is).
    void setValueEffect(double target, float duration);

    /// Writes the text of `value` into `buffer` (kNumberTextSize bytes): "%d" of its whole coins.
    virtual void formatValue(char* buffer, double value);
    /// From now on the label shrinks (never grows) so that its text is at most `width`
    /// points wide; 0 lets it be.
    void setFitWidth(float width);

protected:
    double value_ = 0.0;

private:
    float fitWidth_ = 0.f;
};

/// "1,234 coins": a prize on its own, whole coins grouped, with the word (formatCoins).
class MoneyLabel : public ZKLabelNumber {
public:
    void formatValue(char* buffer, double value) override;
};

/// "1,234,567": whole coins grouped, where a caption or a coin beside it says what they are.
class MoneyLabelComma : public ZKLabelNumber {
public:
    void formatValue(char* buffer, double value) override;
};

using ZKNumberChangeBy = ZKNumberRollBy<ZKLabelNumber, double>;
using ZKNumberChangeTo = ZKNumberRollTo<ZKLabelNumber, double>;
