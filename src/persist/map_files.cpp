// Saving and loading maps and games: file names, the stored roots, loading into fresh
// objects that replace the caller's only after every check passed.
#include "persist/map_files.hpp"

#include "persist/archive_bytes.hpp"
#include "persist/archive_file.hpp"
#include "persist/checked_iarchive.hpp"
#include "persist/load_checks.hpp"
#include "persist/paths.hpp"
#include "persist/serialize_engine.hpp"
#include "persist/serialize_world.hpp"
#include "rules/sentence_forms.hpp"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <utf8cpp/utf8.h>

namespace {

// The most decompressed data a file may hold: a map of the largest size takes about
// 32 MiB; a game adds two grids and its records per civilization.
constexpr std::uint64_t map_data_limit = std::uint64_t(64) << 20;
// The shift by 20 turns MiB into bytes, here 536870912. holds_a_game uses this limit as well when
// it tries a refused map file as a game.
constexpr std::uint64_t game_data_limit = std::uint64_t(512) << 20;

// The archive's first bytes: the length and text of the library's signature.
bool starts_like_archive(persist::archive_input& in) {
    // sizeof counts the closing zero, so length is 23 - 1 = 22 and the peek below asks for 8 + 22
    // = 30 bytes.
    static const char signature[] = "serialization::archive";
    const std::size_t length = sizeof signature - 1;
    const char* head = in.peek(8 + length);
    // Too few bytes for the signature: an empty input is let through to the archive, while one
    // with some bytes is refused as foreign.
    if (!head)
        return !in.peek(1); // the archive reports the short input itself
    std::uint64_t stored = 0;
    // The length is stored lowest byte first, so the loop starts at the highest: bytes 22, 0, 0,
    // 0, 0, 0, 0, 0 give 22. The cast keeps bytes above 127 from turning negative.
    for (int k = 7; k >= 0; --k)
        stored = stored << 8 | static_cast<unsigned char>(head[k]);
    return stored == length && std::equal(signature, signature + length, head + 8);
}

// Must run before the archive is constructed on the same input. It only peeks, so the archive
// still finds the signature in place.
void open_checked(persist::archive_input& in) {
    if (!starts_like_archive(in))
        throw persist::damaged_file("not a file of this program");
}

// Drops the units and cities a map file carries: in the editor nobody owns them.
void drop_pieces(map& m, persist::created_objects& created, map_load_report* report) {
    // The map being read is a local object of read_map and is not counted, so a civilization or
    // map found here came from a game's records.
    if (created.civ_count() != 0 || created.map_count() != 0)
        throw persist::damaged_file("file is damaged: a map file holds a game");
    // The counts have to be taken before destroy_pieces removes the objects.
    if (report) {
        report->units_left_out = created.unit_count();
        report->cities_left_out = created.city_count();
    }
    if (created.unit_count() == 0 && created.city_count() == 0 && created.loose_rule_count() == 0)
        return;
    // The grids are replaced first, so the map no longer points to the pieces when they are
    // destroyed.
    m.unit_map = unit_grid(m.size_x(), m.size_y());
    m.city_map = city_grid(m.size_x(), m.size_y());
    created.destroy_pieces();
}

// Signature, parsing, checks and the end of the stream all come before the move in the last line,
// so an exception from these steps leaves m as it was.
void read_map(persist::archive_input& in, map& m, map_load_report* report = nullptr) {
    open_checked(in);
    persist::checked_iarchive archive(in);
    map fresh;
    archive >> fresh;
    persist::check_map_layers(fresh, -1);
    drop_pieces(fresh, archive.created(), report);
    // The rest of the stream, its checksum too, before m is replaced.
    const std::uint64_t left = in.finish();
    if (report)
        report->bytes_after_map = left;
    m = std::move(fresh);
}

void read_game(persist::archive_input& in, game_container& game, int& value) {
    open_checked(in);
    persist::checked_iarchive archive(in);
    std::int32_t stored_value = 0;
    // save_game writes this number as raw bytes ahead of the game, so it must be read first and
    // with the same width.
    archive.load_binary(&stored_value, sizeof stored_value);
    game_container fresh;
    archive >> fresh;
    persist::check_game(fresh, archive.created());
    in.finish(); // the rest of the stream, its checksum too, before game is changed
    outside_rule_records outside;
    // Handing the loaded objects over waits until the checks and the end of the stream have
    // passed; a refused file does not get this far.
    archive.created().release(outside);

    // Moving the tables keeps their nodes, so unit types and governments stay valid;
    // only the pointers to the game's improvement table itself follow it.
    for (civilization* c : fresh.civs)
        if (c->improvement_table == &fresh.city_improvements)
            c->improvement_table = &game.city_improvements;
    game.unit_confs = std::move(fresh.unit_confs);
    game.advances = std::move(fresh.advances);
    game.city_improvements = std::move(fresh.city_improvements);
    game.governments = std::move(fresh.governments);
    game.outside_records = std::move(outside);
    game.game_map = fresh.game_map;
    game.civs = std::move(fresh.civs);
    game.round_number = fresh.round_number;
    game.road_moves = fresh.road_moves;
    game.food_per_citizen = fresh.food_per_citizen;
    game.anarchy_period = fresh.anarchy_period;
    game.round_limit = fresh.round_limit;
    game.winning_civ = fresh.winning_civ;
    game.victory_type = fresh.victory_type;
    // The number of civilizations stands for none, and stays when the stored id is negative or
    // unknown. With 3 civilizations, a stored 1 gives 1, while -1 or 7 gives 3. The size is taken
    // from game because the list has already moved there.
    game.current_civ = game.civs.size();
    const int current = archive.stored_current_civ();
    for (std::size_t i = 0; current >= 0 && i < game.civs.size(); ++i)
        if (game.civs[i]->civ_id == unsigned(current)) {
            game.current_civ = i;
            break;
        }
    value = stored_value;
}

// Returns false so that a caller can report and fail in one return statement; report_save does the
// same.
bool report_load(const char* what, const char* path, const std::string& reason) {
    std::fprintf(stderr, "Could not load %s %s: %s.\n", what, path, reason.c_str());
    return false;
}

bool report_save(const char* what, const std::string& path, const std::string& reason,
                 std::string* error) {
    std::fprintf(stderr, "Could not save %s %s: %s.\n", what, path.c_str(), reason.c_str());
    if (error)
        *error = reason;
    return false;
}

// Runs a reader over archive bytes, or over those of a bzip2 stream in memory; false
// with the reason on any failure.
template <class Reader>
bool run_reader(const char* data, std::size_t size, bool compressed, std::uint64_t limit,
                std::string* error, Reader read) {
    // Readers throw to refuse a file; here exceptions become a false result. The readers change
    // their target only at the end, so the caller's map or game is still whole.
    try {
        if (compressed) {
            // The limit bounds decompressed data, so it applies only to this branch; plain bytes
            // are read within their given size.
            persist::parse_bzip2(data, size, limit, read);
        } else {
            persist::archive_input in(data, size);
            read(in);
        }
        return true;
    } catch (const std::exception& e) {
        if (error)
            *error = e.what();
    }
    return false;
}

template <class Reader>
bool run_file_reader(const char* path, std::uint64_t limit, std::string& error, Reader read) {
    // Unlike run_reader, this one needs somewhere to put the reason, so error is a reference.
    try {
        persist::read_archive_file(path, limit, read);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
    }
    return false;
}

} // namespace

std::string map_name_refusal(const std::string& name) {
    if (name.empty())
        return "the name is empty";
    // Only these two exact names are refused here; a longer name that starts with a dot, such as
    // "..a", passes.
    if (name == "." || name == "..")
        return "\"" + name + "\" names a folder, not a file";
    if (name.find('/') != std::string::npos)
        return "a name cannot hold a slash (/)";
    // The load list and the caption show names as UTF-8 text.
    if (!utf8::is_valid(name.begin(), name.end()))
        return "the name is not valid UTF-8 text";
    return std::string();
}

bool is_valid_map_name(const std::string& name) {
    return map_name_refusal(name).empty();
}

bool write_map_file(const std::string& path, const map& m, std::string& reason,
                    const std::string& backup) {
    return persist::write_archive_file(
        path, [&](boost::archive::binary_oarchive& archive) { archive << m; }, reason, backup);
}

bool save_map(const char* name, const std::string& ruleset_name, const map& m, std::string* error,
              previous_map_file previous) {
    // A null name is treated like an empty one and refused below.
    const std::string given = name ? name : "";
    const std::string refusal = map_name_refusal(given);
    if (!refusal.empty())
        return report_save("map", given, refusal, error);
    char path[256];
    const std::string dir = maps_dir(ruleset_name);
    // A cut path would lose ".map", and the load list would never show the file.
    if (std::snprintf(path, sizeof path, "%s%s.map", dir.c_str(), given.c_str()) >=
        int(sizeof path)) {
        // One byte goes to the closing zero and four to ".map": a folder path of 40 bytes leaves
        // 256 - 1 - 40 - 4 = 211.
        const int longest = int(sizeof path) - 1 - int(dir.size()) - 4;
        return report_save(
            "map", given,
            "the name is too long: at most " + std::to_string(longest) + " characters", error);
    }
    // The suffix is added to the complete path, giving NAME.map.bak; being a std::string, it is
    // not bound by the 256 bytes of path.
    const std::string backup = previous == previous_kept_as_bak ? std::string(path) + ".bak" : "";
    return save_map_file(path, m, error, backup);
}

bool save_map_file(const std::string& path, const map& m, std::string* error,
                   const std::string& backup) {
    // The path is used as it stands: map_name_refusal applies only to names given to save_map.
    std::string reason;
    if (!write_map_file(path, m, reason, backup))
        return report_save("map", path, reason, error);
    return true;
}

namespace {

// A game file read as a map fails somewhere inside the game's records; reading it as a
// game tells the user what it is instead.
bool holds_a_game(const char* path) {
    // Loads the whole game into a temporary one, with the same checks as load_game, so a damaged
    // game does not count as a game.
    game_container game;
    int value = 0;
    std::string ignored;
    const bool loaded =
        run_file_reader(path, game_data_limit, ignored,
                        [&](persist::archive_input& in) { read_game(in, game, value); });
    // A successful read leaves heap objects to the caller, so they are deleted here. After a
    // failure game is unchanged and there is nothing to free.
    if (loaded)
        free_game_objects(game);
    return loaded;
}

} // namespace

bool read_map_file(const char* path, map& m, map_load_report& report) {
    // Clears what an earlier load left in a report that is used again.
    report = map_load_report();
    if (run_file_reader(path, map_data_limit, report.error,
                        [&](persist::archive_input& in) { read_map(in, m, &report); }))
        return true;
    // read_map may have counted the pieces before a later step failed, for example at the end of
    // the stream. A failed load reports none.
    report.units_left_out = report.cities_left_out = 0;
    report.bytes_after_map = 0;
    // The file is read a second time only here, after a failure. The first reason stays unless the
    // file loads completely as a game.
    if (report.error != persist::empty_file_reason && holds_a_game(path))
        report.error = "not a map file (it is a saved game)";
    return false;
}

bool load_map(const char* path, map& m, map_load_report* report) {
    map_load_report found;
    const bool loaded = read_map_file(path, m, found);
    if (report)
        *report = found;
    if (loaded && found.bytes_after_map != 0)
        std::fprintf(stderr, "Map %s: %s.\n", path, trailing_bytes_warning(found).c_str());
    // The report is printed only when loading failed, and its false then becomes the result.
    return loaded || report_load("map", path, found.error);
}

std::string trailing_bytes_warning(const map_load_report& report) {
    const std::uint64_t n = report.bytes_after_map;
    return count_of(static_cast<long long>(n), "byte", "bytes") + " after the map " +
           (n == 1 ? "was" : "were") + " ignored";
}

bool save_game(const char* name, const std::string& ruleset_name, const game_container& game,
               int value, std::string* error) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char path[256];
    // tm_year counts from 1900, so 131 % 100 gives 31, and tm_mon starts at 0, hence the + 1. Two
    // digits for each part make the names sort by time within a century.
    std::snprintf(path, sizeof path, "%s%02d-%02d-%02d_%02d-%02d-%02d-r%d-%s%s",
                  saved_games_dir(ruleset_name).c_str(), local.tm_year % 100, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, game.round_number,
                  name ? name : "", ".game");
    std::string reason;
    // A fixed width keeps the stored size at four bytes whatever int is; read_game reads the same
    // type.
    const std::int32_t stored_value = value;
    if (!persist::write_archive_file(
            path,
            [&](boost::archive::binary_oarchive& archive) {
                // The number goes before the game, in the order read_game expects; swapping the
                // two would make saved games unreadable.
                archive.save_binary(&stored_value, sizeof stored_value);
                archive << game;
            },
            reason))
        return report_save("game", path, reason, error);
    return true;
}

bool load_game(const char* path, game_container& game, int& value) {
    std::string reason;
    if (run_file_reader(path, game_data_limit, reason,
                        [&](persist::archive_input& in) { read_game(in, game, value); }))
        return true;
    return report_load("game", path, reason);
}

// No report is passed to read_map, so units left out and bytes after the map go unmentioned.
bool load_map_bytes(const char* data, std::size_t size, bool compressed, map& m,
                    std::string* error) {
    return run_reader(data, size, compressed, map_data_limit, error,
                      [&](persist::archive_input& in) { read_map(in, m); });
}

bool load_game_bytes(const char* data, std::size_t size, bool compressed, game_container& game,
                     int& value, std::string* error) {
    return run_reader(data, size, compressed, game_data_limit, error,
                      [&](persist::archive_input& in) { read_game(in, game, value); });
}

// The list is emptied and the map pointer set to null, so a second call finds nothing to delete.
// The game's own rule tables stay filled.
void free_game_objects(game_container& game) {
    for (civilization* c : game.civs)
        delete c;
    game.civs.clear();
    delete game.game_map;
    game.game_map = nullptr;
    // Comes after the civilizations are deleted, because their governments, improvement tables and
    // unit types may lie in these records.
    game.outside_records = outside_rule_records();
    game.current_civ = 0;
}
