// The recovery copy of the edited map: while the map has unsaved changes that
// the copy lacks, a copy is written at most once per interval, by a worker
// thread from a snapshot, so that painting goes on meanwhile. The copy goes
// away when the work is saved or deliberately dropped.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

class map;

class autosave {
public:
    static constexpr std::uint32_t interval_ms = 60000;
    // While a write is in flight, how often poll is wanted to collect it.
    static constexpr std::uint32_t collect_ms = 100;
    static constexpr std::uint32_t no_timer = 0xffffffffu;

    autosave();
    ~autosave(); // waits for a write in flight
    autosave(const autosave&) = delete;
    autosave& operator=(const autosave&) = delete;

    // Once per pass of the main loop: collects a finished write and starts the
    // next when the map (in history state `state`) has unsaved changes that
    // began interval_ms or more ago and that no copy holds yet.
    void poll(const map& m, const std::string& map_name, std::uint64_t state, bool modified,
              std::uint32_t now_ms);
    // After a poll at now_ms: the milliseconds until the next poll has work
    // (a write falls due, or one in flight is to be collected), no_timer
    // when none comes without a change to the map.
    std::uint32_t due_in(std::uint32_t now_ms) const;
    // Waits for a write in flight and collects its outcome.
    void finish();
    // Deletes the copy this session wrote or adopted, after any write in flight.
    void remove_copy();
    // The copy at path holds the map in history state `state` (a copy that
    // was opened at start-up): it is this session's copy from now on.
    void adopt(const std::string& path, std::uint64_t state);
    // The first failure of a run of failed writes, once; empty otherwise.
    std::string take_failure();

    bool writing() const { return worker.joinable(); }
    const std::string& copy_path() const { return written; }

private:
    std::thread worker;
    std::atomic<bool> done{false};
    // Owned by the worker while it runs; kept between writes.
    std::unique_ptr<map> snapshot;
    std::string target;
    std::string reason;
    bool ok = false;

    std::string written; // the copy on disk, empty when none
    std::uint64_t captured = 0;
    bool has_captured = false;
    bool pending = false;
    std::uint32_t pending_since = 0;
    bool failing = false;
    std::string failure;

    void start(const map& m, const std::string& map_name, std::uint64_t state);
};
