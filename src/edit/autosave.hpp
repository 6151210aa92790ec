// The recovery copy of the edited map: while the map has unsaved changes that
// the copy lacks, a copy is written when the schedule says so (edits paused
// for a few seconds, or a minute of lag), by a worker thread from a snapshot,
// so that painting goes on meanwhile. The copy goes away when the work is
// saved or deliberately dropped.
#pragma once

#include "edit/recovery_schedule.hpp"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

class map;

class autosave {
public:
    // While a write is in flight, how often poll is wanted to collect it.
    static constexpr std::uint32_t collect_ms = 100;
    static constexpr std::uint32_t no_timer = recovery_schedule::no_timer;

    autosave();
    ~autosave(); // waits for a write in flight
    autosave(const autosave&) = delete;
    autosave& operator=(const autosave&) = delete;

    // Once per pass of the main loop: collects a finished write and starts the
    // next when the map (in history state `state`) has unsaved changes that no
    // copy holds yet and the schedule says a copy is due.
    void poll(const map& m, const std::string& map_name, std::uint64_t state, bool modified,
              std::uint32_t now_ms);
    // After a poll at now_ms: the milliseconds until the next poll has work
    // (a write falls due, or one in flight is to be collected), no_timer
    // when none comes without a change to the map.
    std::uint32_t due_in(std::uint32_t now_ms) const;
    // Waits for a write in flight and collects its outcome.
    void finish();
    // Writes the copy of the map in history state `state` at once and waits
    // for it, unless the copy on disk holds that state already.
    void write_now(const map& m, const std::string& map_name, std::uint64_t state);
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
    recovery_schedule schedule;
    bool failing = false;
    std::string failure;

    void start(const map& m, const std::string& map_name, std::uint64_t state);
};
