#pragma once

#include <cstddef>

#include "model/user/user_puzzle.h"
#include "puzzles/puzzle_abstract.h"

class PuzzleRootLayer;

// The key tables that pick a mini-puzzle by the puzzle's system key: one
// table per type view that plays kinds (2: PuzzleBType, 3: PuzzleCType,
// 4: PuzzleDType). Rows are tested in order and the first that matches
// decides. A row names the kind's manager, how it is made (its init and
// its extra call after init) and how the type view binds it.
//
// A kind's row (the rows are in puzzle_key_table.cpp) reads
// Maker<Name, extra[, init]>("Name"): the kind's manager derives from
// PuzzleAbstract and has the init and the extra call its row names
// (Init(PuzzleRootLayer*) or initByPuzzleRoot(PuzzleRootLayer*);
// ResetWithData(UserPuzzle*), ResetByData(UserPuzzle*),
// ResetByUserPuzzle(UserPuzzle*) or RunByData(engine::Dictionary* args)),
// and its header is included at the top of puzzle_key_table.cpp. Nothing
// else of the frame changes for a new kind.

enum class PuzzleKeyTestKind {
    kNone,
    // A POSIX extended regular expression (StringUtil::isRegMatch); it
    // matches anywhere unless it anchors itself.
    kPattern,
    // Exact text equality (StringUtil::isEqual).
    kEquals,
};

struct PuzzleKeyTest {
    PuzzleKeyTestKind kind = PuzzleKeyTestKind::kNone;
    const char* text = nullptr;
};

constexpr PuzzleKeyTest Pattern(const char* pattern) {
    return {PuzzleKeyTestKind::kPattern, pattern};
}
constexpr PuzzleKeyTest Equals(const char* key) {
    return {PuzzleKeyTestKind::kEquals, key};
}

// The manager's init: Init(frame), or the drug regions' own
// initByPuzzleRoot(frame).
enum class PuzzleInitCall { kInit, kInitByPuzzleRoot };

// The extra call after the init.
enum class PuzzleExtraCall {
    kNone,
    kResetWithData,      // ResetWithData(puzzle)
    kResetByData,        // ResetByData(puzzle)
    kResetByUserPuzzle,  // ResetByUserPuzzle(puzzle)
    kRunByData,          // RunByData(the puzzle's argument dictionary)
};

// How the type view binds the manager.
enum class PuzzleBinding {
    kStart,                 // StartPuzzleWithData
    kStartAndStop,          // StartPuzzleWithDataAndStop
    kAutoRestartThenStart,  // MakeAutoRestart, then StartPuzzleWithData
};

// What the binding call is handed (kept, read by nothing).
enum class PuzzleBindingData { kNone, kArgs };

// Makes a kind's manager: constructed, its init with the frame, its extra
// call. The caller owns the one reference it comes with.
using PuzzleManagerMakerFunc = PuzzleAbstract* (*)(PuzzleRootLayer* frame, UserPuzzle* puzzle);

struct PuzzleKindMaker {
    const char* manager;  // the manager's class, for the log
    PuzzleInitCall init;
    PuzzleExtraCall extra;
    PuzzleManagerMakerFunc make;
};

template <class Manager, PuzzleExtraCall kExtra, PuzzleInitCall kInit = PuzzleInitCall::kInit>
PuzzleAbstract* MakePuzzleManager(PuzzleRootLayer* frame, UserPuzzle* puzzle) {
    auto* manager = new Manager();
    if constexpr (kInit == PuzzleInitCall::kInitByPuzzleRoot)
        manager->initByPuzzleRoot(frame);
    else
        manager->Init(frame);
    if constexpr (kExtra == PuzzleExtraCall::kResetWithData)
        manager->ResetWithData(puzzle);
    else if constexpr (kExtra == PuzzleExtraCall::kResetByData)
        manager->ResetByData(puzzle);
    else if constexpr (kExtra == PuzzleExtraCall::kResetByUserPuzzle)
        manager->ResetByUserPuzzle(puzzle);
    else if constexpr (kExtra == PuzzleExtraCall::kRunByData)
        manager->RunByData(puzzle ? puzzle->GetArgs() : nullptr);
    return manager;
}

template <class Manager, PuzzleExtraCall kExtra, PuzzleInitCall kInit = PuzzleInitCall::kInit>
constexpr PuzzleKindMaker Maker(const char* manager) {
    return {manager, kInit, kExtra, &MakePuzzleManager<Manager, kExtra, kInit>};
}

struct PuzzleKeyRow {
    // The row matches when either test matches (the second may be kNone).
    PuzzleKeyTest tests[2];
    PuzzleKindMaker kind;
    PuzzleBinding binding;
    PuzzleBindingData data;

    bool Matches(const char* key) const;
};

struct PuzzleKeyTable {
    const PuzzleKeyRow* rows;
    std::size_t count;
};

// The tables of the three type views, rows in their order.
PuzzleKeyTable PuzzleBTypeKeyTable();
PuzzleKeyTable PuzzleCTypeKeyTable();
PuzzleKeyTable PuzzleDTypeKeyTable();

// The first row of the table that matches the key (rows set with
// SetPuzzleKeyTestRows are tested first); null for no match or no key.
const PuzzleKeyRow* FindPuzzleKeyRow(const PuzzleKeyTable& table, const char* key);

// For tests: rows tested before those of every table (a fake kind), until
// set again; null clears them. The rows are not copied.
void SetPuzzleKeyTestRows(const PuzzleKeyRow* rows, std::size_t count);
