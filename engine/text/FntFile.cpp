// BMFont text parsing: one tag per line followed by key=value pairs, values optionally in
// double quotes. Unknown tags and keys are skipped, as BMFont writers add fields freely.
#include "engine/text/FntFile.h"

#include <charconv>

namespace eng {
namespace {

// Turns the text of a font description into an FntFile, or rejects it as a whole. parseFnt walks
// the lines, splitLine cuts each into a tag and fields, and the read functions check the fields
// and store them. One bad number in a known line fails the parse, while checks that span several
// lines wait until the end, so lines may come in any order. On failure the output is reset to an
// empty FntFile.
constexpr int kMaxCoordinate = 1 << 15;
// Page ids run from 0 to 63, which bounds how far one line can grow the page list.
constexpr int kMaxPages = 64;
constexpr uint32_t kMaxCode = 0x10FFFF;

// Both views point into the text being parsed, so a field must not outlive it; readPage copies the
// file name for that reason.
struct Field {
    std::string_view key;
    std::string_view value;
};

// Splits "tag k=v k="v w" …" into the tag and its fields.
std::string_view splitLine(std::string_view line, std::vector<Field>& fields)
{
    // The caller reuses one vector for all lines, so fields of the previous line must go first.
    fields.clear();
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    skipBlanks();
    size_t tagStart = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    std::string_view tag = line.substr(tagStart, i - tagStart);
    while (true) {
        skipBlanks();
        if (i >= line.size()) break;
        size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        // A key without '=' keeps an empty value, which readInt rejects if that key is asked for.
        Field field{line.substr(keyStart, i - keyStart), {}};
        if (i < line.size() && line[i] == '=') {
            ++i;
            if (i < line.size() && line[i] == '"') {
                // Inside quotes blanks belong to the value, so file="a b.png" yields a b.png;
                // without a closing quote the value runs to the end of the line.
                size_t valueStart = ++i;
                while (i < line.size() && line[i] != '"') ++i;
                field.value = line.substr(valueStart, i - valueStart);
                if (i < line.size()) ++i;
            } else {
                size_t valueStart = i;
                while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
                field.value = line.substr(valueStart, i - valueStart);
            }
        }
        fields.push_back(field);
    }
    return tag;
}

// Reads an integer field into `out` when present; false when present but not a number
// within ±limit.
bool readInt(const std::vector<Field>& fields, std::string_view key, int& out, int limit)
{
    // The first field with a matching key decides; later duplicates are ignored.
    for (const Field& field : fields) {
        if (field.key != key) continue;
        std::string_view text = field.value;
        // std::from_chars does not accept a leading plus sign.
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        int value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole value must be consumed, so "12px" fails, as does an empty value or one too
        // large for int.
        if (error != std::errc() || end != text.data() + text.size()) return false;
        if (value < -limit || value > limit) return false;
        out = value;
        return true;
    }
    // An absent key leaves the caller's default in place, so callers preset a value they can
    // recognise, such as -1 for an id.
    return true;
}

bool readGlyph(const std::vector<Field>& fields, FntFile& out)
{
    int id = -1;
    FntGlyph glyph;
    bool ok = readInt(fields, "id", id, static_cast<int>(kMaxCode)) &&
              readInt(fields, "x", glyph.x, kMaxCoordinate) &&
              readInt(fields, "y", glyph.y, kMaxCoordinate) &&
              readInt(fields, "width", glyph.width, kMaxCoordinate) &&
              readInt(fields, "height", glyph.height, kMaxCoordinate) &&
              readInt(fields, "xoffset", glyph.xOffset, kMaxCoordinate) &&
              readInt(fields, "yoffset", glyph.yOffset, kMaxCoordinate) &&
              readInt(fields, "xadvance", glyph.xAdvance, kMaxCoordinate) &&
              readInt(fields, "page", glyph.page, kMaxPages - 1);
    // readInt allows negatives down to -limit, so ids, box values and the page need their own
    // test; offsets and the advance may be negative.
    if (!ok || id < 0 || glyph.x < 0 || glyph.y < 0 || glyph.width < 0 || glyph.height < 0 ||
        glyph.page < 0) {
        return false;
    }
    // A repeated id overwrites the earlier glyph.
    out.glyphs[static_cast<uint32_t>(id)] = glyph;
    return true;
}

bool readKerning(const std::vector<Field>& fields, FntFile& out)
{
    int first = -1, second = -1, amount = 0;
    bool ok = readInt(fields, "first", first, static_cast<int>(kMaxCode)) &&
              readInt(fields, "second", second, static_cast<int>(kMaxCode)) &&
              readInt(fields, "amount", amount, kMaxCoordinate);
    if (!ok || first < 0 || second < 0) return false;
    // Packs the pair into one key, with first in the upper 32 bits: 65 and 86 give 65 * 2^32 + 86.
    // FntFile::kerning must build it the same way.
    out.kernings[(static_cast<uint64_t>(first) << 32) | static_cast<uint32_t>(second)] = amount;
    return true;
}

bool readPage(const std::vector<Field>& fields, FntFile& out)
{
    int id = -1;
    if (!readInt(fields, "id", id, kMaxPages - 1) || id < 0) return false;
    for (const Field& field : fields) {
        if (field.key != "file") continue;
        // Pages may arrive out of order: id 2 on an empty list makes three entries, and 0 and 1
        // stay empty until their own lines fill them.
        if (static_cast<int>(out.pages.size()) <= id) out.pages.resize(id + 1);
        out.pages[id] = std::string(field.value);
        return !field.value.empty();
    }
    return false;
}

} // namespace

const FntGlyph* FntFile::glyph(uint32_t code) const
{
    auto found = glyphs.find(code);
    return found == glyphs.end() ? nullptr : &found->second;
}

int FntFile::kerning(uint32_t first, uint32_t second) const
{
    // Skips hashing for fonts that list no pairs.
    if (kernings.empty()) return 0;
    auto found = kernings.find((static_cast<uint64_t>(first) << 32) | second);
    return found == kernings.end() ? 0 : found->second;
}

bool parseFnt(std::string_view text, FntFile& out)
{
    out = FntFile();
    std::vector<Field> fields;
    bool haveCommon = false;
    size_t lineStart = 0;
    while (lineStart < text.size()) {
        size_t lineEnd = text.find('\n', lineStart);
        // The last line may lack a newline.
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        std::string_view tag = splitLine(text.substr(lineStart, lineEnd - lineStart), fields);
        lineStart = lineEnd + 1;
        bool ok = true;
        if (tag == "common") {
            ok = readInt(fields, "lineHeight", out.lineHeight, kMaxCoordinate) &&
                 readInt(fields, "base", out.base, kMaxCoordinate) &&
                 readInt(fields, "scaleW", out.scaleW, kMaxCoordinate) &&
                 readInt(fields, "scaleH", out.scaleH, kMaxCoordinate) && out.lineHeight > 0;
            haveCommon = ok;
        } else if (tag == "page") {
            ok = readPage(fields, out);
        } else if (tag == "char") {
            ok = readGlyph(fields, out);
        } else if (tag == "kerning") {
            ok = readKerning(fields, out);
        }
        if (!ok) {
            out = FntFile();
            return false;
        }
    }
    // Empty names mark gaps in the page ids, which would leave a glyph pointing at no image.
    bool pagesComplete = !out.pages.empty();
    for (const std::string& page : out.pages) pagesComplete = pagesComplete && !page.empty();
    for (const auto& [code, glyph] : out.glyphs) {
        // Tested only now because a "char" line may precede the "page" line it refers to.
        pagesComplete = pagesComplete && glyph.page < static_cast<int>(out.pages.size());
    }
    if (!haveCommon || !pagesComplete) {
        out = FntFile();
        return false;
    }
    return true;
}

} // namespace eng
