// What every label offers whatever draws it: its text, and the text alignments.
#pragma once

#include <string>

namespace eng {

enum class TextAlignment { Left, Center, Right };
enum class VerticalTextAlignment { Top, Center, Bottom };

class LabelProtocol {
public:
    /// Replaces the text and lays it out again.
    virtual void setString(const std::string& text) = 0;
    virtual const std::string& getString() const = 0;

protected:
    ~LabelProtocol() = default;
};

} // namespace eng
