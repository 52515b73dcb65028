/*
 * Turns the command line into a filled ProgramOptions, or into a one-line message for the user.
 * parseProgramOptions splits each argument into a name and a value, looks the name up in
 * findOption's table and runs that entry's apply function, which checks the value and stores it
 * through a member pointer. The names seen are gathered in a set, and optionsGoTogether tests that
 * set against two rule tables once the loop is through. A new option needs a row in the table, a
 * line in the usage text and, where it depends on or clashes with others, a row in the rule
 * tables.
 */
#include "app/ProgramOptions.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <limits>
#include <set>

#include "levelplay/UserData.h"

namespace {

// Accepts an optional sign and decimal digits, with nothing after them: "12" passes, while "12x",
// "-" and "" fail. `out` changes only on success.
bool parseWhole(const std::string& text, long long low, long long high, long long& out) {
    // strtoll would skip leading blanks; a number on the command line has none.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' || text[0] == '+'))
        return false;
    // strtoll sets errno on overflow but doesn't clear it on success, so a stale error would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < low || value > high) return false;
    out = value;
    return true;
}

// One row of the option table. An option with takesValue false has its apply called with an empty
// string.
struct KnownOption {
    const char* name;
    bool takesValue;
    // False with the reason in `error` when the value is not acceptable.
    std::function<bool(ProgramOptions&, const std::string& value, std::string& error)> apply;
};

// The member pointer is captured by value, so one lambda body serves every on/off option.
std::function<bool(ProgramOptions&, const std::string&, std::string&)> flag(bool ProgramOptions::*member) {
    return [member](ProgramOptions& o, const std::string&, std::string&) {
        o.*member = true;
        return true;
    };
}

// An empty value comes from "--record=" or a quoted empty argument. It is refused because an empty
// string in these members stands for "not given". Whether the path can be used is not checked
// here.
std::function<bool(ProgramOptions&, const std::string&, std::string&)> path(std::string ProgramOptions::*member) {
    return [member](ProgramOptions& o, const std::string& value, std::string& error) {
        if (value.empty()) {
            error = "needs a path";
            return false;
        }
        o.*member = value;
        return true;
    };
}

// The range is tested as long long, before the cast to the member's own type. `low` and `high`
// must therefore fit T, or the cast would alter a number that passed.
template <typename T>
std::function<bool(ProgramOptions&, const std::string&, std::string&)> number(T ProgramOptions::*member, long long low,
                                                                             long long high) {
    return [member, low, high](ProgramOptions& o, const std::string& value, std::string& error) {
        long long parsed = 0;
        if (!parseWhole(value, low, high, parsed)) {
            error = "needs a whole number from " + std::to_string(low) + " to " + std::to_string(high) + ", not \"" +
                    value + "\"";
            return false;
        }
        o.*member = static_cast<T>(parsed);
        return true;
    };
}

bool player(ProgramOptions& o, const std::string& value, std::string& error) {
    if (findPlayerStyle(value, o.player)) return true;
    error = "knows no player \"" + value + "\"; the players are " + listPlayerNames();
    return false;
}

// Options that only mean something beside another one.
const struct Need {
    // `option` is refused unless `partner` or, when it isn't null, `otherPartner` was given as
    // well.
    const char* option;
    const char* partner;
    const char* otherPartner;
} kNeeds[] = {{"--runs", "--autoplay", "--soak"}, {"--report", "--autoplay", nullptr}, {"--player", "--autoplay", nullptr}};

// Options one of which would be ignored beside the other, and why.
const struct Conflict {
    // The order within a row shapes the message, which names `second` first: "--level does not go
    // with --soak: the soak plays every level".
    const char* first;
    const char* second;
    const char* why;
} kConflicts[] = {
    {"--soak", "--autoplay", "the soak is a bot run of its own"},
    {"--soak", "--level", "the soak plays every level"},
    {"--soak", "--frames", "the soak runs until every level is played twice"},
    {"--autoplay", "--frames", "the bot plays until its runs are done"},
    {"--autoplay", "--screenshot", "the bot draws no picture"},
    {"--autoplay", "--record", "the bot takes no input"},
    {"--autoplay", "--script", "the bot takes no input"},
    {"--soak", "--screenshot", "the bot draws no picture"},
    {"--soak", "--record", "the bot takes no input"},
    {"--soak", "--script", "the bot takes no input"},
};

// Goes by the names given, not the stored values, since "--runs 1" leaves the same value as no
// --runs at all. The first broken rule is reported, needs before conflicts: "--soak --report f"
// fails for want of --autoplay, and adding --autoplay then meets the conflict with --soak.
bool optionsGoTogether(const std::set<std::string>& given, std::string& error) {
    auto has = [&given](const char* name) { return given.count(name) > 0; };
    for (const Need& need : kNeeds)
        if (has(need.option) && !has(need.partner) && !(need.otherPartner && has(need.otherPartner))) {
            error = std::string(need.option) + " only goes with " + need.partner +
                    (need.otherPartner ? std::string(" or ") + need.otherPartner : "");
            return false;
        }
    for (const Conflict& conflict : kConflicts)
        if (has(conflict.first) && has(conflict.second)) {
            error = std::string(conflict.second) + " does not go with " + conflict.first + ": " + conflict.why;
            return false;
        }
    return true;
}

// Names must match exactly, so shortened ones are unknown. The table is static, which keeps the
// returned pointer valid after the call; null means no such option.
const KnownOption* findOption(const std::string& name) {
    static const KnownOption options[] = {
        {"--help", false, flag(&ProgramOptions::help)},
        {"--version", false, flag(&ProgramOptions::version)},
        {"--data-dir", true, path(&ProgramOptions::dataDir)},
        {"--level", true, number(&ProgramOptions::level, 1, UserData::kLevelCount)},
        {"--headless", false, flag(&ProgramOptions::headless)},
        {"--frames", true, number(&ProgramOptions::frames, 1, std::numeric_limits<long long>::max())},
        {"--fixed-dt", false, flag(&ProgramOptions::fixedDt)},
        {"--screenshot", true, path(&ProgramOptions::screenshotFile)},
        {"--script", true, path(&ProgramOptions::scriptFile)},
        {"--record", true, path(&ProgramOptions::recordFile)},
        {"--autoplay", false, flag(&ProgramOptions::autoplay)},
        {"--soak", false, flag(&ProgramOptions::soak)},
        {"--runs", true, number(&ProgramOptions::runs, 1, 1000000)},
        {"--report", true, path(&ProgramOptions::reportFile)},
        {"--player", true, player},
    };
    for (const KnownOption& option : options)
        if (name == option.name) return &option;
    return nullptr;
}
}  // namespace

bool parseProgramOptions(int argc, const char* const* argv, ProgramOptions& out, std::string& error) {
    // Starts from the defaults, so nothing from an earlier call remains. After a failure `out` may
    // hold the options read before the bad one.
    out = ProgramOptions();
    std::set<std::string> given;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string name = arg;
        std::string value;
        bool inlineValue = false;
        std::size_t eq = arg.find('=');
        // Only the first "=" splits, so "--data-dir=a=b" gives the value "a=b". An argument
        // without leading dashes stays whole and ends as an unknown option.
        if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        const KnownOption* option = findOption(name);
        if (!option) {
            error = "unknown option \"" + arg + "\"";
            return false;
        }
        // The last of two would win unseen; which one was meant is for the user to say.
        if (!given.insert(name).second) {
            // The set holds names without their values, so "--level 3 --level=4" is caught too.
            error = name + " is given twice";
            return false;
        }
        if (option->takesValue && !inlineValue) {
            if (i + 1 >= argc) {
                error = name + " needs a value";
                return false;
            }
            // Takes the next argument whatever it looks like and steps past it, so "--level -1"
            // reaches the range check instead of being read as an option.
            value = argv[++i];
        } else if (!option->takesValue && inlineValue) {
            error = name + " takes no value";
            return false;
        }
        std::string why;
        if (!option->apply(out, value, why)) {
            // The apply functions leave out the option's name, which is put in front here:
            // "--record" and "needs a path" become "--record needs a path".
            error = name + " " + why;
            return false;
        }
    }
    // Checked only after the loop, so partners may come in any order: "--runs 3 --autoplay" is as
    // good as the reverse.
    return optionsGoTogether(given, error);
}

// The level range is written out in this text, while the option table takes its upper end from
// UserData::kLevelCount, so a change to that count has to be made here by hand.
const char* programUsage() {
    return "Usage: pellory [options]\n"
           "\n"
           "  --help               show this text\n"
           "  --version            show the version\n"
           "  --data-dir DIR       keep the progress record in DIR\n"
           "                       (default: $XDG_DATA_HOME/pellory)\n"
           "  --level N            start at level N's play screen (1 to 100)\n"
           "  --headless           no window: draw offscreen in software\n"
           "  --frames N           stop after N frames\n"
           "  --fixed-dt           advance every frame by exactly 1/60 s\n"
           "  --screenshot FILE    save the last frame as a PNG picture\n"
           "  --script FILE        replay recorded input (touches and keys by frame)\n"
           "  --record FILE        record this session's input to FILE\n"
           "  --autoplay           let a bot play (with --level; --runs K repeats it,\n"
           "                       --report FILE writes a JSON summary, --player NAME\n"
           "                       plays as expert, the default, or casual)\n"
           "  --soak               let the bot play every level twice in one run (--runs K\n"
           "                       each) and fail if engine objects pile up\n"
           "\n"
           "Exit status: 0 when all went well, 1 when the program failed or an output\n"
           "file could not be written, 2 for a bad command line, 128 + N when signal N\n"
           "(SIGINT, SIGTERM, SIGHUP) stopped it at the next frame.\n";
}
