// HTML page of a simulation: the same formatted figures as the text report.
#include "SimHtml.h"

#include "SimCharts.h"
#include "SimFormats.h"

#include <cstdio>

namespace {

// The adjacent literals join into one string, which simHtmlPage puts into the page's style
// element. The classes total and note are used by featureTable. Cells are aligned right so that
// digits line up, except the first column, which holds the names.
const char* const kStyle =
    "body{font-family:sans-serif;margin:24px;color:#222;max-width:960px}"
    "h1{font-size:22px}h2{font-size:17px;margin-top:28px}"
    "table{border-collapse:collapse;margin:8px 0}"
    "td,th{padding:3px 12px;border-bottom:1px solid #ddd;text-align:right}"
    "td:first-child,th:first-child{text-align:left}"
    "tr.total td{font-weight:bold;border-top:2px solid #999}"
    "p.note{color:#555;font-size:13px}";

// Escapes the text itself, so callers pass plain text. Markup passed in would show up on the page
// as characters, and text escaped beforehand would be escaped twice.
std::string cell(const std::string& text)
{
    return "<td>" + escapeXml(text) + "</td>";
}

std::string countText(uint64_t value)
{
    return std::to_string(value);
}

// The unit is added to the value here, because the formatters return the bare number.
std::string keyFigures(const SSimSummary& s)
{
    std::string html = "<h2>Return</h2>\n<table>\n";
    // Appends to html by reference, so the order of the calls is the order of the rows.
    const auto row = [&html](const std::string& name, const std::string& value) {
        html += "<tr>" + cell(name) + cell(value) + "</tr>\n";
    };
    row("return to player", formatPercent(s.returnPercent) + " %");
    row("95 % interval", formatPercent(s.returnLowPercent) + " to " + formatPercent(s.returnHighPercent) + " %");
    row("volatility (standard deviation of one spin's win)", formatBets(s.volatility) + " bets");
    row("hit frequency", formatPercent(s.hitPercent) + " %");
    row("biggest win", formatBets(s.biggestWinInBets) + " bets");
    row("theoretical maximum (the best pay on every line)", formatBets(s.theoreticalMaxBets) + " bets");
    row("coins staked", formatCoins(s.staked));
    row("coins won", formatCoins(s.won));
    html += "</table>\n";
    return html;
}

// Has the text report's columns except "1 in N spins". Level-ups and purchases follow as a note,
// outside the table, because they are not in the machine's total.
std::string featureTable(const SSimSummary& s)
{
    std::string html = "<h2>Return by feature</h2>\n<table>\n<tr><th>feature</th><th>landed</th><th>% of spins</th>"
                       "<th>coins won</th><th>return</th></tr>\n";
    for (const SSimFeatureRow& row : s.features) {
        html += "<tr>" + cell(row.label) + cell(countText(row.landed)) + cell(formatPercent(row.landedPercent) + " %") +
                cell(formatCoins(row.won)) + cell(formatPercent(row.returnPercent) + " %") + "</tr>\n";
    }
    // Two empty cells keep the total's coins and return under their headings. The figures are the
    // summary's own, not a sum of the rows.
    html += "<tr class=\"total\">" + cell("machine") + cell("") + cell("") + cell(formatCoins(s.won)) +
            cell(formatPercent(s.returnPercent) + " %") + "</tr>\n</table>\n";
    html += "<p class=\"note\">Level-up rewards are not part of the machine's return: " + countText(s.levelUps) +
            " level-ups paid " + formatCoins(s.levelUpRewards) + " coins, " + formatPercent(s.levelUpPercent) +
            " % of the stake. Coin purchases: " + countText(s.purchases) + " packs, " + formatCoins(s.purchased) +
            " coins.</p>\n";
    // One note stands for two lines of the text report and appears when either applies. With a
    // boost of 2 and no gems it reads "Boost x2. 0 gems spent"; with gems alone the boost part is
    // empty. The conditional needs its parentheses, as + binds tighter than ?:.
    if (s.boost > 1 || s.gemsSpent > 0) {
        html += "<p class=\"note\">" + (s.boost > 1 ? "Boost x" + std::to_string(s.boost) + ". " : std::string()) +
                countText(s.gemsSpent) + " gems spent (the player always has them).</p>\n";
    }
    return html;
}

// simHtmlPage calls this only when a fight was played; there is no test in here.
std::string fightTable(const SSimSummary& s)
{
    std::string html = "<h2>Fight</h2>\n<table>\n";
    const auto row = [&html](const std::string& name, const std::string& value) {
        html += "<tr>" + cell(name) + cell(value) + "</tr>\n";
    };
    row("fights won (pools paid)", countText(s.fightsWon));
    row("fights lost (pools lost)", countText(s.fightsLost));
    row("coins in the lost pools", formatCoins(s.fightPoolLost));
    row("the Titan's hits", countText(s.titanHits));
    row("a spin takes", formatSeconds(s.spinSeconds) + " s, " + formatSeconds(s.struckSpinSeconds) +
                            " s with a hero's strike");
    row("the Titan strikes every", formatSeconds(s.titanIntervalSeconds) + " s");
    return html + "</table>\n";
}

std::string meterTable(const SSimSummary& s)
{
    std::string html = "<h2>Coin meters</h2>\n<table>\n<tr><th>meter</th><th>coins</th></tr>\n";
    for (const SSimMeterRow& meter : s.meters) html += "<tr>" + cell(meter.name) + cell(formatCoins(meter.coins)) + "</tr>\n";
    return html + "</table>\n";
}

// The title and the first heading go into the page unescaped, so they must be literals without
// markup characters; the row labels are escaped by cell. The std::string around the first literal
// is needed because two char pointers cannot be added.
std::string countTable(const char* title, const char* first, const std::vector<SSimCountRow>& rows)
{
    std::string html = std::string("<h2>") + title + "</h2>\n<table>\n<tr><th>" + first +
                       "</th><th>paid spins</th><th>% of spins</th></tr>\n";
    for (const SSimCountRow& row : rows) {
        html += "<tr>" + cell(row.label) + cell(countText(row.spins)) + cell(formatPercent(row.percent) + " %") + "</tr>\n";
    }
    return html + "</table>\n";
}

std::string rateTable(const SSimSummary& s)
{
    std::string html = "<h2>Frequencies</h2>\n<table>\n<tr><th>event</th><th>paid spins</th><th>% of spins</th></tr>\n";
    for (const SSimRate& rate : s.rates) {
        html += "<tr>" + cell(rate.label) + cell(countText(rate.count)) + cell(formatPercent(rate.percent) + " %") + "</tr>\n";
    }
    // Counts spins played, not paid spins, so the share column gets an empty cell to keep the row
    // at three.
    if (s.freeSpinsShown) {
        html += "<tr>" + cell("free spins played") + cell(countText(s.freeSpinsPlayed)) + cell("") + "</tr>\n";
    }
    return html + "</table>\n";
}

// The PAR sheet's tables: every paying combination, and the new players' sessions.
std::string parTables(const SSimSummary& s)
{
    std::string html = "<h2>Combinations</h2>\n<table>\n<tr><th>combination</th><th>lines</th><th>1 in N spins</th>"
                       "<th>of stake</th></tr>\n";
    for (const SSimComboRow& combo : s.combinations) {
        html += "<tr>" + cell(combo.label) + cell(countText(combo.lines)) + cell(formatBets(combo.oneInSpins)) +
                cell(formatPercent(combo.contributionPercent) + " %") + "</tr>\n";
    }
    // This literal closes the combinations table and opens the sessions table, so the two halves
    // of the function depend on each other.
    html += "</table>\n<h2>New players' first spins</h2>\n<table>\n<tr><th>spins</th><th>sessions</th><th>return</th>"
            "<th>spread</th><th>coins held</th><th>spread</th></tr>\n";
    for (const SSimSessionRow& session : s.sessions) {
        html += "<tr>" + cell(countText(session.length)) + cell(countText(session.sessions)) +
                cell(formatPercent(session.returnPercent) + " %") + cell(formatPercent(session.returnSdPercent) + " %") +
                cell(formatCoins(session.coins)) + cell(formatCoins(session.coinsSd)) + "</tr>\n";
    }
    return html + "</table>\n";
}

} // namespace

// Joins the sections in page order. The figures come from the summary; the run is needed only for
// the balance curves at the end.
std::string simHtmlPage(const SSimSummary& s, const SSimRun& run)
{
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    html += "<title>slotsim level " + std::to_string(s.level) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n";
    html += "<h1>slotsim: level " + std::to_string(s.level) + ", bet index " + std::to_string(s.betIndex) + " (" +
            formatCoins(s.bet) + " coins)</h1>\n";
    // The tables text is the one free string placed outside a cell, so it is escaped here.
    html += "<p>" + countText(s.paidSpins) + " paid spins, seed " + std::to_string(s.seed) + ", " + countText(s.blocks) +
            " block" + (s.blocks == 1 ? "" : "s") + " of up to " + countText(s.blockSpins) +
            " spins, each a new player. Tables: " + escapeXml(s.tables) + "</p>\n";
    html += keyFigures(s);
    html += featureTable(s);
    if (s.fightPlayed) html += fightTable(s);
    html += meterTable(s);
    html += rateTable(s);
    html += countTable("Win size", "win (bets)", s.winBuckets);
    if (s.falling) html += countTable("Cascade depth", "cascades", s.cascadeDepths);
    html += parTables(s);
    // The charts are SVG markup and go in as they are; escaping them would show their source
    // instead of the drawing.
    html += "<h2>Charts</h2>\n" + winHistogramSvg(s) + balanceCurvesSvg(run);
    html += "</body>\n</html>\n";
    return html;
}
