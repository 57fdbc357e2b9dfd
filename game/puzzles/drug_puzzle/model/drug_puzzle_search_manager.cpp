/*
 * Splits the board's cells into regions that no line divides and tests them against the groups the
 * puzzle requires. CheckSolution runs the whole path: MakeBundles walks the cells breadth first
 * into bundles of cell indices, then CompareBundlesWithSolution pairs each required group with a
 * bundle of its own. The walk keeps its visited marks in the model's cells, so each search starts
 * by clearing them. The model pointer is borrowed.
 */
#include "puzzles/drug_puzzle/model/drug_puzzle_search_manager.h"

#include <algorithm>

#include "puzzles/drug_puzzle/model/drug_puzzle_model.h"
#include "utils/assert_util.h"

namespace {

const char* const kSourcePath = "puzzles/drug_puzzle/model/drug_puzzle_search_manager";

}  // namespace

DrugPuzzleSearchManager::DrugPuzzleSearchManager() = default;

DrugPuzzleSearchManager::~DrugPuzzleSearchManager() {
    model_ = nullptr;
}

bool DrugPuzzleSearchManager::initWithModel(DrugPuzzleModel* model) {
    if (!model) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    model_ = model;
    return true;
}

bool DrugPuzzleSearchManager::CheckSolution() {
    if (!model_) return false;
    // A puzzle without required groups counts as solved before any search, so the cells' checked
    // marks stay as they were.
    if (model_->solutions().empty()) return true;
    return CompareBundlesWithSolution(MakeBundles(), model_->solutions());
}

// The marks outlive a search. Without this reset a second MakeBundles would find each cell already
// checked and return no bundles.
void DrugPuzzleSearchManager::SetUncheckedAllCell() {
    if (!model_) return;
    for (DrugPuzzleModel::Cell& cell : model_->mutable_cells()) cell.checked = false;
}

std::vector<DrugPuzzleSearchManager::Bundle> DrugPuzzleSearchManager::MakeBundles() {
    std::vector<Bundle> bundles;
    if (!model_) return bundles;
    SetUncheckedAllCell();
    // This has to be the model's own list, not a copy: the loop below reads the checked marks that
    // FillBundle sets through mutable_cells().
    const std::vector<DrugPuzzleModel::Cell>& cells = model_->cells();
    // Which bundle holds a cell, so that "already in it" costs nothing.
    std::vector<char> in_bundle(cells.size(), 0);
    // A cell once visited stays visited, so the first cell not yet visited
    // never lies before the last one found.
    for (std::size_t next = 0; next < cells.size(); ++next) {
        if (cells[next].checked) continue;
        // The braces make a list of one element, the index itself; parentheses would make a list
        // of that many zeros.
        Bundle bundle{static_cast<int>(next)};
        in_bundle[next] = 1;
        FillBundle(bundle, in_bundle);
        bundles.push_back(std::move(bundle));
    }
    return bundles;
}

void DrugPuzzleSearchManager::FillBundle(Bundle& bundle, std::vector<char>& in_bundle) {
    // Cells join at the end unvisited and are visited in bundle order, so
    // the first unvisited cell of the bundle is always the one at the
    // cursor: a breadth-first walk.
    for (std::size_t cursor = 0; cursor < bundle.size(); ++cursor) {
        // Taken by value because BranchCell may append to the bundle, and a reallocation would
        // leave a reference dangling.
        const int index = bundle[cursor];
        BranchCell(index, bundle, in_bundle);
        model_->mutable_cells()[static_cast<std::size_t>(index)].checked = true;
    }
}

void DrugPuzzleSearchManager::BranchCell(int index, Bundle& bundle, std::vector<char>& in_bundle) {
    // A neighbouring cell is two steps away and the edge shared with it one step, so from (3, 3)
    // the right side tests edge (4, 3) and then cell (5, 3).
    const DrugPuzzleCoord c = model_->cells()[static_cast<std::size_t>(index)].coord;
    // Up, down, left, right.
    AddValidDirectionCellToBundle({c.x, c.y - 1}, {c.x, c.y - 2}, bundle, in_bundle);
    AddValidDirectionCellToBundle({c.x, c.y + 1}, {c.x, c.y + 2}, bundle, in_bundle);
    AddValidDirectionCellToBundle({c.x - 1, c.y}, {c.x - 2, c.y}, bundle, in_bundle);
    AddValidDirectionCellToBundle({c.x + 1, c.y}, {c.x + 2, c.y}, bundle, in_bundle);
}

void DrugPuzzleSearchManager::AddValidDirectionCellToBundle(const DrugPuzzleCoord& edge,
                                                            const DrugPuzzleCoord& neighbour, Bundle& bundle,
                                                            std::vector<char>& in_bundle) {
    // A line on the edge closes that side.
    if (model_->HasLine(edge)) return;
    // A negative index means there is no cell to join on that side.
    const int index = model_->CellIndexAt(neighbour);
    if (index < 0) return;
    const auto i = static_cast<std::size_t>(index);
    // A cell can be reached twice before it is visited: in an open 2 by 2 block two cells both
    // border the fourth. The in_bundle mark keeps it from being listed twice, which would spoil
    // the size test in IsEqualBundle.
    if (model_->cells()[i].checked || in_bundle[i]) return;
    in_bundle[i] = 1;
    bundle.push_back(index);
}

bool DrugPuzzleSearchManager::CompareBundlesWithSolution(const std::vector<Bundle>& bundles,
                                                         const std::vector<std::vector<std::string>>& solutions) {
    if (solutions.empty()) return true;
    // A region serves one group only, so two identical groups need two matching regions. Taking
    // the first match is enough, since regions that equal the same keys are interchangeable.
    // Regions left over do not change the result.
    std::vector<bool> taken(bundles.size(), false);
    for (const std::vector<std::string>& solution : solutions) {
        const int found = GetEqualBundleWithSolution(bundles, taken, solution);
        if (found < 0) return false;
        taken[static_cast<std::size_t>(found)] = true;
    }
    return true;
}

int DrugPuzzleSearchManager::GetEqualBundleWithSolution(const std::vector<Bundle>& bundles,
                                                        const std::vector<bool>& taken,
                                                        const std::vector<std::string>& solution) const {
    for (std::size_t i = 0; i < bundles.size(); ++i) {
        if (taken[i]) continue;
        if (IsEqualBundle(bundles[i], solution)) return static_cast<int>(i);
    }
    return -1;
}

bool DrugPuzzleSearchManager::IsEqualBundle(const Bundle& bundle, const std::vector<std::string>& keys) const {
    if (!model_ || bundle.size() != keys.size()) return false;
    // Sorted copies: a multiset comparison that leaves both lists whole.
    std::vector<std::string> wanted(keys);
    std::vector<std::string> held;
    held.reserve(bundle.size());
    // Drugs b, a, a against keys a, b, a both sort to a, a, b and match; keys a, b, b have the
    // same count but differ.
    for (int index : bundle) held.push_back(model_->cells()[static_cast<std::size_t>(index)].drug_key);
    std::sort(wanted.begin(), wanted.end());
    std::sort(held.begin(), held.end());
    return wanted == held;
}
