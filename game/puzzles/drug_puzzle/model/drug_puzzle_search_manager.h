#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "puzzles/drug_puzzle/model/drug_puzzle_coord.h"

class DrugPuzzleModel;

// The regions of the drug board and the solved test. A region (bundle) is
// a set of cells joined through edges that hold no line, listed by cell
// index in the order the search reached them; bundles come in the order
// they were started, which is cell index order of their first cell.
class DrugPuzzleSearchManager : public engine::Ref {
public:
    using Bundle = std::vector<int>;

    DrugPuzzleSearchManager();
    ~DrugPuzzleSearchManager() override;

    // Keeps the model (not retained); a null model is the failed check.
    bool initWithModel(DrugPuzzleModel* model);
    virtual DrugPuzzleModel* model() const { return model_; }
    virtual void set_model(DrugPuzzleModel* model) { model_ = model; }

    // Every required group found its own region; true without any.
    bool CheckSolution();
    // The regions of the model's cells and lines.
    std::vector<Bundle> MakeBundles();
    void SetUncheckedAllCell();
    // Each required group, in data order, takes the first region not yet
    // taken that holds exactly its drugs.
    bool CompareBundlesWithSolution(const std::vector<Bundle>& bundles,
                                    const std::vector<std::vector<std::string>>& solutions);
    // The index of that region in bundles, or -1; taken[i] marks regions
    // already matched.
    int GetEqualBundleWithSolution(const std::vector<Bundle>& bundles, const std::vector<bool>& taken,
                                   const std::vector<std::string>& solution) const;
    // The region holds as many cells as there are keys and its drugs equal
    // the keys as a multiset.
    bool IsEqualBundle(const Bundle& bundle, const std::vector<std::string>& keys) const;

private:
    // Grows the bundle from its first cell through open edges.
    void FillBundle(Bundle& bundle, std::vector<char>& in_bundle);
    void BranchCell(int index, Bundle& bundle, std::vector<char>& in_bundle);
    void AddValidDirectionCellToBundle(const DrugPuzzleCoord& edge, const DrugPuzzleCoord& neighbour, Bundle& bundle,
                                       std::vector<char>& in_bundle);

    DrugPuzzleModel* model_ = nullptr;  // owns this manager
};
