// Reading a command's options with getopt_long.
#include "maptool/command_line.hpp"

#include "engine/playtest_run.hpp"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <getopt.h>

namespace {

// Turns one command's argument list into a tool_options by way of getopt_long. parse_command_line
// picks from the known table the rows the command accepts, lets getopt_long find the options, and
// gives their ids to apply, which stores simple values and hands the generator style and map
// transform groups to style_option and transform_option. A bad option ends the scan with false and
// a reason, and out may by then be partly filled. Ids with a letter are also the short options'
// return values; the others start at 1000, beyond a char's range, so the two cannot collide.
enum option_id {
    opt_ruleset = 'r',
    opt_output = 'o',
    opt_help = 'h',
    opt_data = 1000,
    opt_json,
    opt_strict,
    opt_width,
    opt_height,
    opt_wrap_x,
    opt_wrap_y,
    opt_seed,
    opt_starts,
    opt_tile,
    opt_style,
    opt_land,
    opt_continents,
    opt_temperature,
    opt_wetness,
    opt_resize,
    opt_anchor,
    opt_shift,
    opt_flip_x,
    opt_flip_y,
    opt_rotate,
    opt_symmetrize,
    opt_games,
    opt_rounds,
    opt_chart,
};

struct known_option {
    const char* name;
    int has_arg;
    int id;
    int needs; // the option_flag a command must take for it; 0 for every command
};

// A row with two flags, such as seed, is open to a command that takes either one. has_arg must
// agree with apply: a no_argument row delivers a null arg, which its case there must not read.
const known_option known[] = {
    {"ruleset", required_argument, opt_ruleset, 0},
    {"data", required_argument, opt_data, 0},
    {"help", no_argument, opt_help, 0},
    {"json", no_argument, opt_json, takes_json},
    {"strict", no_argument, opt_strict, takes_strict},
    {"output", required_argument, opt_output, takes_output},
    {"width", required_argument, opt_width, takes_size},
    {"height", required_argument, opt_height, takes_size},
    {"wrap-x", no_argument, opt_wrap_x, takes_size},
    {"wrap-y", no_argument, opt_wrap_y, takes_size},
    {"seed", required_argument, opt_seed, takes_size | takes_playtest},
    {"starts", no_argument, opt_starts, takes_size},
    {"tile", required_argument, opt_tile, takes_tile},
    {"style", required_argument, opt_style, takes_style},
    {"land", required_argument, opt_land, takes_style},
    {"continents", required_argument, opt_continents, takes_style},
    {"temperature", required_argument, opt_temperature, takes_style},
    {"wetness", required_argument, opt_wetness, takes_style},
    {"resize", required_argument, opt_resize, takes_transform},
    {"anchor", required_argument, opt_anchor, takes_transform},
    {"shift", required_argument, opt_shift, takes_transform},
    {"flip-x", no_argument, opt_flip_x, takes_transform},
    {"flip-y", no_argument, opt_flip_y, takes_transform},
    {"rotate", required_argument, opt_rotate, takes_transform},
    {"symmetrize", required_argument, opt_symmetrize, takes_transform},
    {"games", required_argument, opt_games, takes_playtest},
    {"rounds", required_argument, opt_rounds, takes_playtest},
    {"chart", required_argument, opt_chart, takes_playtest},
};

// Searches the table, so messages quote the long name even when the short form was typed.
const char* name_of(int id) {
    for (const known_option& k : known)
        if (k.id == id)
            return k.name;
    return "?";
}

// Leaves value alone on failure. For --tile 40 the reason reads "--tile: '40' is not a number from
// 1 to 32".
bool number_option(int id, const char* text, long long lo, long long hi, long long& value,
                   std::string& reason) {
    if (parse_number(text, lo, hi, value))
        return true;
    reason = std::string("--") + name_of(id) + ": '" + text + "' is not a number from " +
             std::to_string(lo) + " to " + std::to_string(hi);
    return false;
}

// A name out of a list: false with the list as the reason for any other.
template <typename E>
bool named_option(int id, const char* text, bool (*read)(const std::string&, E&), const char* names,
                  E& value, std::string& reason) {
    if (read(text, value))
        return true;
    // names is message text only; what is accepted is decided by read, so the two must be kept in
    // step.
    reason = std::string("--") + name_of(id) + ": '" + text + "' is not one of " + names;
    return false;
}

// The continents style's parameters; their ranges are checked with the generator's reason.
bool style_option(int id, const char* arg, tool_options& out, std::string& reason) {
    generator_options& g = out.generator;
    long long n = 0;
    // Noted before the value is checked and whatever the style is so far, because --style may
    // still follow. run_generate judges the combination once the whole line is read, so "--land 40
    // --style continents" works in either order.
    if (id != opt_style && out.continents_parameter_seen.empty())
        out.continents_parameter_seen = std::string("--") + name_of(id);
    switch (id) {
    case opt_style:
        return named_option(id, arg, style_from_name, "classic, continents", g.style, reason);
    case opt_land:
        if (!number_option(id, arg, INT_MIN, INT_MAX, n, reason))
            return false;
        g.land_percent = int(n);
        return true;
    case opt_continents:
        // The word has to be tried before the number, which would refuse it.
        if (std::string(arg) == "auto") {
            g.continents = continents_automatic;
            return true;
        }
        // Starting at 1 refuses 0 and negative counts here, leaving auto as the way to ask for an
        // automatic count.
        if (!number_option(id, arg, 1, INT_MAX, n, reason)) {
            reason += " or auto";
            return false;
        }
        g.continents = int(n);
        return true;
    case opt_temperature:
        return named_option(id, arg, temperature_from_name, "cold, temperate, hot", g.temperature,
                            reason);
    case opt_wetness:
        return named_option(id, arg, wetness_from_name, "dry, normal, wet", g.wetness, reason);
    }
    return false;
}

// Two whole numbers joined by separator ("120x80", "5,-3"), each in int's range.
bool number_pair(int id, const char* text, char separator, const char* form, int& a, int& b,
                 std::string& reason) {
    const std::string t(text);
    // Splits at the first separator: "5,-3" gives "5" and "-3". With "1x2x3" the second half is
    // "2x3", which parse_number refuses, as it does the empty half of "120x".
    const std::size_t at = t.find(separator);
    long long x = 0, y = 0;
    if (at != std::string::npos && parse_number(t.substr(0, at), INT_MIN, INT_MAX, x) &&
        parse_number(t.substr(at + 1), INT_MIN, INT_MAX, y)) {
        // Written only after both halves were read, so a failure changes neither a nor b.
        a = int(x);
        b = int(y);
        return true;
    }
    reason = std::string("--") + name_of(id) + ": '" + text + "' is not " + form;
    return false;
}

bool transform_option(int id, const char* arg, tool_options& out, std::string& reason) {
    // Collects one new operation, which joins the list at the end only if its value was valid.
    // --anchor is the exception: it edits the last stored operation and returns early.
    map_transform t;
    switch (id) {
    case opt_resize:
        t.kind = transform_resize;
        if (!number_pair(id, arg, 'x', "WxH (such as 120x80)", t.x, t.y, reason))
            return false;
        break;
    case opt_anchor:
        // Only the latest operation counts: in "--resize 120x80 --flip-x --anchor n" the last one
        // is the flip, so the anchor is refused.
        if (out.transforms.empty() || out.transforms.back().kind != transform_resize) {
            reason = "--anchor belongs to the --resize before it, and there is none";
            return false;
        }
        if (!parse_anchor(arg, out.transforms.back().anchor)) {
            reason = std::string("--anchor: '") + arg + "' is not nw, n, ne, w, c, e, sw, s or se";
            return false;
        }
        return true;
    case opt_shift:
        t.kind = transform_shift;
        if (!number_pair(id, arg, ',', "DX,DY (such as 5,-3)", t.x, t.y, reason))
            return false;
        break;
    case opt_flip_x:
        t.kind = transform_flip_x;
        break;
    case opt_flip_y:
        t.kind = transform_flip_y;
        break;
    case opt_rotate: {
        long long n = 0;
        t.kind = transform_rotate;
        // The range merely bounds the parse; 0 and 360 pass it and are refused by the comparisons
        // after it.
        if (!parse_number(arg, 0, 360, n) || (n != 90 && n != 180 && n != 270)) {
            reason = std::string("--rotate: '") + arg + "' is not 90, 180 or 270";
            return false;
        }
        t.x = int(n);
        break;
    }
    case opt_symmetrize:
        t.kind = transform_symmetrize;
        // A text that parses to symmetry_off is refused too, so a stored symmetrize has a real
        // symmetry to apply.
        if (!parse_symmetry(arg, t.symmetry) || t.symmetry == symmetry_off) {
            reason = std::string("--symmetrize: '") + arg + "' is not lr, tb, quad or rot180";
            return false;
        }
        break;
    }
    // Repeats add up instead of replacing: "--rotate 90 --rotate 90" stores two quarter turns.
    out.transforms.push_back(t);
    return true;
}

// Stores one option in out. A repeated simple option overwrites the earlier value, while
// transforms accumulate. arg is null for options without a value.
bool apply(int id, const char* arg, tool_options& out, std::string& reason) {
    long long n = 0;
    switch (id) {
    case opt_ruleset:
        out.ruleset = arg;
        return true;
    case opt_data:
        out.data_dir = arg;
        return true;
    case opt_help:
        out.help = true;
        return true;
    case opt_json:
        out.json = true;
        return true;
    case opt_strict:
        out.strict = true;
        return true;
    case opt_output:
        out.output = arg;
        return true;
    case opt_width:
    case opt_height:
        // The editor's limits are checked with the reason of the generator itself.
        if (!number_option(id, arg, INT_MIN, INT_MAX, n, reason))
            return false;
        (id == opt_width ? out.width : out.height) = int(n);
        (id == opt_width ? out.width_given : out.height_given) = true;
        return true;
    case opt_wrap_x:
        out.wrap_x = true;
        return true;
    case opt_wrap_y:
        out.wrap_y = true;
        return true;
    case opt_seed:
        // The range makes the cast to unsigned int lossless. As 0 is a valid seed, seed_given has
        // to record that one was typed.
        if (!number_option(id, arg, 0, UINT_MAX, n, reason))
            return false;
        out.seed = (unsigned int)n;
        out.seed_given = true;
        return true;
    case opt_starts:
        out.starts = true;
        return true;
    case opt_tile:
        if (!number_option(id, arg, 1, 32, n, reason))
            return false;
        out.tile = int(n);
        return true;
    case opt_style:
    case opt_land:
    case opt_continents:
    case opt_temperature:
    case opt_wetness:
        return style_option(id, arg, out, reason);
    case opt_resize:
    case opt_anchor:
    case opt_shift:
    case opt_flip_x:
    case opt_flip_y:
    case opt_rotate:
    case opt_symmetrize:
        return transform_option(id, arg, out, reason);
    case opt_games:
        if (!number_option(id, arg, 1, playtest_max_games, n, reason))
            return false;
        out.games = int(n);
        return true;
    case opt_rounds:
        if (!number_option(id, arg, 1, playtest_max_rounds, n, reason))
            return false;
        out.rounds = int(n);
        return true;
    case opt_chart:
        out.chart = arg;
        return true;
    }
    // No id of the table gets here, since they all have a case above; a new one without a case
    // would fail with reason unset.
    return false;
}

} // namespace

bool parse_number(const std::string& text, long long lo, long long hi, long long& value) {
    // The longest long long, -9223372036854775808, has 20 characters, so longer text is refused
    // before conversion, zero-padded numbers included.
    if (text.empty() || text.size() > 20)
        return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an older error would
    // otherwise look like a failure here.
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // strtoll stops at the first character it cannot use, so "12x" leaves end at the x and fails.
    // It would skip a leading space and take a plus sign, hence the tests of the first character.
    if (errno != 0 || *end != '\0' || v < lo || v > hi || text[0] == ' ' || text[0] == '+')
        return false;
    value = v;
    return true;
}

// Appends to out.files and out.transforms, so out should come in fresh.
bool parse_command_line(const std::vector<std::string>& args, int accepted, tool_options& out,
                        std::string& reason) {
    // Holding just this command's rows makes another command's option an unknown one, so apply
    // never sees it.
    std::vector<option> options;
    for (const known_option& k : known)
        if (k.needs == 0 || (accepted & k.needs))
            options.push_back(option{k.name, k.has_arg, nullptr, k.id});
    // getopt_long finds the end of the list by this zeroed row.
    options.push_back(option{nullptr, 0, nullptr, 0});
    // The leading colon makes getopt_long return ':' for a missing value, which is otherwise
    // reported as '?' like an unknown option.
    std::string short_options = ":r:h";
    if (accepted & takes_output)
        short_options += "o:";

    // getopt_long wants writable char pointers and may reorder them. argv points into these
    // copies, so they must outlive the scan and must not be resized.
    std::vector<std::string> copies(args);
    std::vector<char*> argv;
    for (std::string& a : copies)
        argv.push_back(&a[0]);
    // Ends the array as in main; the count passed below leaves this entry out.
    argv.push_back(nullptr);
    out.command = args.empty() ? std::string() : args[0];
    opterr = 0;
    optind = 0; // a fresh scan, also of a second command line in the same run
    int id;
    int index = 0;
    while ((id = getopt_long(int(argv.size()) - 1, argv.data(), short_options.c_str(),
                             options.data(), &index)) != -1) {
        // optind is already past the word just read, so the one before it is what the user typed,
        // for use in the reasons.
        const std::string given = optind > 0 && optind <= int(copies.size())
                                      ? std::string(argv[optind - 1])
                                      : std::string();
        if (id == '?') {
            // For an unknown short option optopt holds its letter, which may sit inside a cluster
            // of letters; for an unknown long one it is 0 and the whole word is quoted.
            reason = "unknown option " + (optopt ? std::string("-") + char(optopt) : given);
            return false;
        }
        if (id == ':') {
            reason = "option " + given + " needs a value";
            return false;
        }
        if (!apply(id, optarg, out, reason))
            return false;
    }
    // By now the operands have been moved behind the options in their own order, so "diff a --json
    // b" yields a and b.
    for (int i = optind; i < int(argv.size()) - 1; ++i)
        out.files.push_back(argv[std::size_t(i)]);
    return true;
}
