// Matching two frames' commands, the areas they change, and when to keep a cached layer.
#include "engine/render/FramePlanner.h"

#include <algorithm>

namespace eng {

// Finds the common prefix, marks the areas changed after it, grows them, then weighs them against
// a whole frame. The returned plan is a member that the next call overwrites. When cacheAfter is
// set, the planner counts on the layer only once cachedLayerTaken is called.
const FramePlan& FramePlanner::plan(const DrawList& previous, const DrawList& current)
{
    plan_.areas.clear();
    plan_.whole = false;
    plan_.start = 0;
    plan_.fromCachedLayer = false;
    plan_.cacheAfter = FramePlan::kNone;
    frameWidth_ = current.width();
    frameHeight_ = current.height();
    if (!havePrevious_ || !current.sameFrame(previous)) {
        // The cached layer was made for another size or clear colour, so it goes too. The flag is
        // set again afterwards so that the next call can compare.
        forget();
        havePrevious_ = true;
        planWhole();
        return plan_;
    }
    const std::vector<DrawCommand>& was = previous.commands();
    const std::vector<DrawCommand>& now = current.commands();
    size_t same = 0;
    while (same < was.size() && same < now.size() && current.sameDrawing(now[same], previous, was[same])) ++same;
    // A layer holding 40 commands is useless once command 25 differs, because its pixels already
    // include the old one.
    if (cacheValid_ && cachePrefix_ > same) cacheValid_ = false;
    // This runs before the early return so that unchanged frames also count towards steadiness.
    const size_t steady = steadyPrefix(same);
    if (same == was.size() && same == now.size()) return plan_;

    markChanged(previous, current, same);
    plan_.fromCachedLayer = cacheValid_;
    plan_.start = cachedCommands();
    // The start must be set by now: commands inside the cached layer are not drawn again and need
    // no growth.
    growAroundInexact(current);
    long long redrawn = 0;
    // The areas no longer overlap here, so no pixel is counted twice.
    for (const SDL_Rect& area : plan_.areas) redrawn += areaOf(area);
    const double frameArea = static_cast<double>(frameWidth_) * frameHeight_;
    const size_t held = cachedCommands();
    // A whole frame keeps a cached layer for the price of one copy of the frame: the
    // commands that stayed the same since the last frame. A partial one is made
    // whole to deepen the layer when the commands that have stayed the same for a while,
    // and that the layer does not hold yet, cost more to draw again in the areas over
    // kSteadyFrames frames than one whole frame.
    const bool wholeAnyway = static_cast<double>(redrawn) >= kWholeShare * frameArea;
    // For example, if the steady commands not yet held cover 100,000 pixels in the areas and a
    // whole frame costs 700,000, eight frames cost 800,000 and deepening pays.
    const bool deepen = historyCount_ == kSteadyFrames && steady > held &&
                        static_cast<long long>(kSteadyFrames) * redrawCost(now, held, steady) >=
                            wholeCost(now, held);
    if (wholeAnyway || deepen) {
        planWhole();
        // Deepening keeps only the prefix that lasted through the history, which may be shorter
        // than the one matching this frame.
        const size_t keep = deepen ? steady : same;
        if (keep > held) plan_.cacheAfter = keep;
    }
    return plan_;
}

// Overlapping commands are counted once each, as each is drawn. Bounds stand in for the pixels
// really touched.
long long FramePlanner::redrawCost(const std::vector<DrawCommand>& commands, size_t from, size_t to) const
{
    long long pixels = 0;
    for (size_t i = from; i < to; ++i) {
        for (const SDL_Rect& area : plan_.areas) pixels += areaOf(intersection(commands[i].bounds, area));
    }
    return pixels;
}

long long FramePlanner::wholeCost(const std::vector<DrawCommand>& commands, size_t from) const
{
    long long pixels = static_cast<long long>(frameWidth_) * frameHeight_;
    for (size_t i = from; i < commands.size(); ++i) pixels += areaOf(commands[i].bounds);
    return pixels;
}

void FramePlanner::cachedLayerTaken(size_t commands)
{
    cacheValid_ = commands > 0;
    cachePrefix_ = commands;
}

// The old history entries can stay, because historyCount_ limits how many are read. Deepening then
// waits for a full history again.
void FramePlanner::forget()
{
    havePrevious_ = false;
    cacheValid_ = false;
    cachePrefix_ = 0;
    historyCount_ = 0;
    historyNext_ = 0;
}

// Leaves start and fromCachedLayer alone, so a whole frame can still begin from the cached layer.
void FramePlanner::planWhole()
{
    plan_.areas.assign(1, SDL_Rect{0, 0, frameWidth_, frameHeight_});
    plan_.whole = true;
}

// The history is a ring, and the result is its smallest entry. Prefixes of 40, 12 and 40 give 12
// until the eighth call after the 12 overwrites it.
size_t FramePlanner::steadyPrefix(size_t prefix)
{
    history_[historyNext_] = prefix;
    historyNext_ = (historyNext_ + 1) % kSteadyFrames;
    historyCount_ = std::min(historyCount_ + 1, kSteadyFrames);
    size_t steady = prefix;
    for (size_t i = 0; i < historyCount_; ++i) steady = std::min(steady, history_[i]);
    return steady;
}

// Walks both lists in step. Going from A B C to A X B C, B is found again one command further on,
// so only X's bounds are marked. Each round advances at least one index, so the walk ends.
void FramePlanner::markChanged(const DrawList& previous, const DrawList& current, size_t from)
{
    const std::vector<DrawCommand>& was = previous.commands();
    const std::vector<DrawCommand>& now = current.commands();
    auto same = [&](size_t i, size_t j) { return current.sameDrawing(now[j], previous, was[i]); };
    size_t i = from, j = from;
    while (i < was.size() || j < now.size()) {
        if (i < was.size() && j < now.size() && same(i, j)) {
            ++i;
            ++j;
            continue;
        }
        // The nearest pair that matches again: what lies before it was removed or added.
        size_t skipWas = 1, skipNow = 1;
        bool resynced = false;
        // Pairs are tried by the total number of commands skipped, fewest first, and at equal
        // totals those skipping fewer old commands come first.
        for (size_t reach = 1; reach <= kLookAhead && !resynced; ++reach) {
            for (size_t a = 0; a <= reach && !resynced; ++a) {
                const size_t b = reach - a;
                if (i + a < was.size() && j + b < now.size() && same(i + a, j + b)) {
                    skipWas = a;
                    skipNow = b;
                    resynced = true;
                }
            }
        }
        // With no match in reach, one command is given up on each side that still has any.
        if (!resynced) {
            skipWas = i < was.size() ? 1 : 0;
            skipNow = j < now.size() ? 1 : 0;
        }
        for (size_t k = 0; k < skipWas; ++k) addArea(was[i + k].bounds);
        for (size_t k = 0; k < skipNow; ++k) addArea(now[j + k].bounds);
        i += skipWas;
        j += skipNow;
    }
}

void FramePlanner::addArea(SDL_Rect area)
{
    if (isEmpty(area)) return;
    plan_.areas.push_back(area);
    mergeOverlapping();
}

// The search restarts after each merge, because the larger box may now overlap an area already
// passed. Areas that only touch stay separate.
void FramePlanner::mergeOverlapping()
{
    std::vector<SDL_Rect>& areas = plan_.areas;
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t a = 0; a < areas.size() && !merged; ++a) {
            for (size_t b = a + 1; b < areas.size() && !merged; ++b) {
                if (isEmpty(intersection(areas[a], areas[b]))) continue;
                areas[a] = boundingUnion(areas[a], areas[b]);
                areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(b));
                merged = true;
            }
        }
    }
    if (areas.size() > kMaxAreas) {
        SDL_Rect all = areas.front();
        for (const SDL_Rect& area : areas) all = boundingUnion(all, area);
        areas.assign(1, all);
    }
}

// Repeats until nothing grows, since an enlarged area may cut another inexact command. It ends
// because areas only grow and bounds lie within the frame.
void FramePlanner::growAroundInexact(const DrawList& current)
{
    const std::vector<DrawCommand>& now = current.commands();
    bool grew = true;
    while (grew) {
        grew = false;
        for (SDL_Rect& area : plan_.areas) {
            for (size_t i = plan_.start; i < now.size(); ++i) {
                const DrawCommand& command = now[i];
                if (command.exactUnderClip || isEmpty(intersection(area, command.bounds))) continue;
                if (contains(area, command.bounds)) continue;
                area = boundingUnion(area, command.bounds);
                grew = true;
            }
        }
        // Merging waits until the loop over the areas is done, as it erases entries. A merged box
        // may cut further commands, hence another pass.
        if (grew) mergeOverlapping();
    }
}

} // namespace eng
