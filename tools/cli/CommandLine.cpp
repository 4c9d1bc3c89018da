// Parsing with the shared conventions, and the validators of numbers and output paths.
#include "CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace cli {
namespace {

// The validators add nothing to the option's name in --help or in CLI11's own messages
// ("--seconds: 1 required S missing"): the option's description states its range.

// Numbers as a person writes them: 1000000, not 1e+06.
std::string shown(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

bool readWhole(const std::string& text, long long& out)
{
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

bool readNumber(const std::string& text, double& out)
{
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(out);
}

void printPointerToHelp(const std::string& program)
{
    std::fprintf(stderr, "Run '%s --help' for the options.\n", program.c_str());
}

// "flowtool check": the program and the subcommands the error happened in.
std::string commandName(const CLI::App& app)
{
    std::string name = app.get_name();
    for (const CLI::App* command = &app; !command->get_subcommands().empty();) {
        command = command->get_subcommands().front();
        name += " " + command->get_name();
    }
    return name;
}

std::optional<int> handle(CLI::App& app, const CLI::ParseError& error)
{
    if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
        // --help: CLI11 signals it as a "parse error" that succeeds; the help is that of the
        // subcommand it was given to.
        std::fputs(app.help().c_str(), stdout);
        return kExitOk;
    }
    return usageError(commandName(app), error.what());
}

} // namespace

std::optional<int> parse(CLI::App& app, int argc, const char* const* argv)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parse(app, std::move(args));
}

// An option given twice takes its last value, as wrapper scripts expect when they pass a
// default before the user's own arguments ("--seconds 60 ... --seconds 10").
void letLaterValuesWin(CLI::App& app)
{
    for (CLI::Option* option : app.get_options()) {
        if (option->get_expected_max() <= 1) option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    }
    for (CLI::App* command : app.get_subcommands([](CLI::App*) { return true; })) letLaterValuesWin(*command);
}

std::optional<int> parse(CLI::App& app, std::vector<std::string> args)
{
    letLaterValuesWin(app);
    // CLI11 takes the arguments last first.
    std::reverse(args.begin(), args.end());
    try {
        app.parse(args);
    } catch (const CLI::ParseError& error) {
        return handle(app, error);
    }
    return std::nullopt;
}

int fail(const std::string& program, const std::string& message)
{
    std::fprintf(stderr, "%s: %s\n", program.c_str(), message.c_str());
    return kExitFailure;
}

int usageError(const std::string& program, const std::string& message)
{
    std::fprintf(stderr, "%s: %s\n", program.c_str(), message.c_str());
    printPointerToHelp(program);
    return kExitUsage;
}

CLI::Validator wholeIn(long long min, long long max)
{
    const std::string range = std::to_string(min) + " to " + std::to_string(max);
    return CLI::Validator(
        [min, max, range](std::string& text) -> std::string {
            long long value = 0;
            if (readWhole(text, value) && value >= min && value <= max) return {};
            return "takes a whole number from " + range + ", not '" + text + "'";
        },
        "");
}

CLI::Validator numberIn(double min, double max)
{
    const std::string range = shown(min) + " to " + shown(max);
    return CLI::Validator(
        [min, max, range](std::string& text) -> std::string {
            double value = 0.0;
            if (readNumber(text, value) && value >= min && value <= max) return {};
            return "takes a number from " + range + ", not '" + text + "'";
        },
        "");
}

CLI::Validator positiveUpTo(double max)
{
    const std::string range = "above 0, up to " + shown(max);
    return CLI::Validator(
        [max, range](std::string& text) -> std::string {
            double value = 0.0;
            if (readNumber(text, value) && value > 0.0 && value <= max) return {};
            return "takes a number " + range + ", not '" + text + "'";
        },
        "");
}

} // namespace cli
