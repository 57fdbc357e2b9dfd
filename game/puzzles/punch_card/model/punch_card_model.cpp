/*
 * Reads the puzzle's parameters and keeps the state of play: which cards are laid, how far each is
 * turned and which is on top. ReadParams reports bad data through the failed check but still
 * returns usable parameters, and Reset starts play from them. ShowCard and RotateTopCard then
 * change the state that IsPuzzleCompleted and IsCellVisible read.
 */
#include "puzzles/punch_card/model/punch_card_model.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "engine/text/Utf8.h"
#include "puzzles/puzzle_args.h"
#include "utils/assert_util.h"

namespace {

const char* const kSourcePath = "puzzles/punch_card/model/punch_card_model";

// Picks the sequence length by the size of the code point and puts six bits in each trailing byte.
// U+00E9 takes two: 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A missing list gives no caps; an item that is no integer or lies outside 0 to 24 is skipped and
// the rest kept. Duplicates stay in the list.
std::vector<int> ReadCaps(const engine::Dictionary* args, const char* key) {
    std::vector<int> caps;
    engine::Array* list = puzzle_args::Array(args, key);
    if (!list) {
        PM_FAILED_CHECK(kSourcePath);
        return caps;
    }
    for (engine::Ref* item : *list) {
        auto* value = engine::as<engine::Integer>(item);
        if (!value || value->getValue() < 0 || value->getValue() >= PunchCardModel::kCells) {
            PM_FAILED_CHECK(kSourcePath);
            continue;
        }
        caps.push_back(value->getValue());
    }
    return caps;
}

}  // namespace

std::vector<std::string> PunchCardModel::SplitCharacters(const std::string& text, std::size_t count) {
    std::vector<std::string> out;
    for (char32_t c : engine::decodeUtf8(text)) {
        if (out.size() == count) break;
        std::string one;
        AppendUtf8(one, c);
        out.push_back(std::move(one));
    }
    return out;
}

PunchCardModel::Params PunchCardModel::ReadParams(const engine::Dictionary* args) {
    Params p;
    auto* text = args ? engine::as<engine::String>(args->objectForKey("character_list")) : nullptr;
    p.characters = SplitCharacters(text ? text->str() : std::string(), kCells);
    if (p.characters.size() < static_cast<std::size_t>(kCells)) {
        // The cells past the text stay blank.
        PM_FAILED_CHECK(kSourcePath);
        p.characters.resize(kCells);
    }
    p.caps[0] = ReadCaps(args, "card_cap_1");
    p.caps[1] = ReadCaps(args, "card_cap_2");
    if (!puzzle_args::Number(args, "card_degree_1", p.degrees[0])) PM_FAILED_CHECK(kSourcePath);
    if (!puzzle_args::Number(args, "card_degree_2", p.degrees[1])) PM_FAILED_CHECK(kSourcePath);
    return p;
}

void PunchCardModel::Reset(const Params& params) {
    params_ = params;
    // Parameters can also come straight from a caller, so the length is forced to 25 here;
    // character() indexes on the strength of it.
    params_.characters.resize(kCells);
    on_ = {};
    rotation_ = {};
    top_ = -1;
}

const std::string& PunchCardModel::character(int cell) const {
    static const std::string kNone;
    if (cell < 0 || cell >= kCells) return kNone;
    return params_.characters[static_cast<std::size_t>(cell)];
}

void PunchCardModel::ShowCard(int card) {
    if (!IsCard(card)) return;
    on_[static_cast<std::size_t>(card)] = true;
    top_ = card;
}

void PunchCardModel::RotateTopCard() {
    if (!IsCard(top_)) return;
    int& r = rotation_[static_cast<std::size_t>(top_)];
    // Wraps after a full turn: 270 + 90 = 360 becomes 0.
    r = (r + kQuarterTurn) % kFullTurn;
}

// Stored as given, without reducing to a full turn.
void PunchCardModel::SetRotation(int card, int degrees) {
    if (IsCard(card)) rotation_[static_cast<std::size_t>(card)] = degrees;
}

// Compares plain numbers, so 360 does not match 0. Taps after a reset yield only 0, 90, 180 and
// 270, and a target must be one of these to be reached by play. Which card is on top does not
// matter.
bool PunchCardModel::IsPuzzleCompleted() const {
    for (int card = 0; card < kCardCount; ++card)
        if (!is_on(card) || rotation(card) != params_.degrees[static_cast<std::size_t>(card)]) return false;
    return true;
}

int PunchCardModel::RotatedCell(int cell, int degrees) {
    if (cell < 0 || cell >= kCells) return -1;
    // The remainder keeps the sign, so a negative turn is lifted into range: -90 becomes 270,
    // three quarters clockwise.
    int turns = degrees % kFullTurn;
    if (turns < 0) turns += kFullTurn;
    if (turns % kQuarterTurn != 0) return cell;
    int column = cell % kSide;
    int row = cell / kSide;
    // A quarter clockwise takes the top-left cell to the top-right one.
    for (turns /= kQuarterTurn; turns > 0; --turns) {
        // Cell 7 (column 2, row 1) goes to column 5 - 1 - 1 = 3, row 2, which is cell 13. The new
        // column is held apart because the old one is still needed for the row.
        const int next_column = kSide - 1 - row;
        row = column;
        column = next_column;
    }
    return row * kSide + column;
}

// Turns each laid card's caps onto the grid and looks for the cell among them: a cap on cell 0 of
// a card at 90 hides cell 4. One cap from either card is enough to hide a letter.
bool PunchCardModel::IsCellVisible(int cell) const {
    for (int card = 0; card < kCardCount; ++card) {
        if (!is_on(card)) continue;
        for (int cap : params_.caps[static_cast<std::size_t>(card)])
            if (RotatedCell(cap, rotation(card)) == cell) return false;
    }
    return true;
}
