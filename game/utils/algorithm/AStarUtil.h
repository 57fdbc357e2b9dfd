#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "utils/algorithm/PathPoint.h"

class AStarUtil;

// Kinds of search data.
enum kPM_PATH_DATA_TYPE {
    // The data is a PathPoint.
    kPM_PATH_DATA_TYPE_POINT = 0,
};

// One node of a search: a graph position with its costs and the node it was
// reached from.
class PathNode : public engine::Ref {
public:
    PathNode();
    // Unlinks the chain of parents that only this node holds one by one, so
    // that dropping the end of a long path takes no deep recursion.
    ~PathNode() override;

    // A new node with init done; autoreleased.
    static PathNode* create();
    bool init();

    virtual int type() const { return type_; }
    virtual void set_type(int type) { type_ = type; }
    // Retained.
    virtual engine::Ref* data() const { return data_; }
    virtual void set_data(engine::Ref* data);
    // Retained; null for the start.
    virtual PathNode* parent() const { return parent_; }
    virtual void set_parent(PathNode* parent);
    // In the open list and eligible.
    virtual bool leaf() const { return leaf_; }
    virtual void set_leaf(bool leaf) { leaf_ = leaf; }
    // Had no children; never chosen again.
    virtual bool blocked() const { return blocked_; }
    virtual void set_blocked(bool blocked) { blocked_ = blocked; }
    // h: the estimate to the destination.
    virtual unsigned admissible_distance() const { return admissible_distance_; }
    virtual void set_admissible_distance(unsigned distance) { admissible_distance_ = distance; }
    // g: the cost from the start.
    virtual unsigned cost_distance() const { return cost_distance_; }
    virtual void set_cost_distance(unsigned distance) { cost_distance_ = distance; }

    // For point data: the object (a PathPoint, or a node whose data is one)
    // is at the same x and y. False for every other type.
    bool IsEqualData(const engine::Ref* object) const;

    // Writes the node to the log while AStarUtil's debug log is on.
    void Print() const;

private:
    void set_retained(engine::Ref*& field, engine::Ref* value);

    int type_ = kPM_PATH_DATA_TYPE_POINT;
    engine::Ref* data_ = nullptr;
    PathNode* parent_ = nullptr;
    bool leaf_ = false;
    bool blocked_ = false;
    unsigned admissible_distance_ = 0;
    unsigned cost_distance_ = 0;
};

// The caller's side of a search, member functions of its target:
// whether a move between two positions is possible,
using IsPossibleCoordFunc = bool (engine::Ref::*)(const engine::Point& from, const engine::Point& to);
// the estimate from a data object to the destination,
using AdmissibleDistanceFunc = unsigned (engine::Ref::*)(engine::Ref* data);
// and the new child nodes of a node (autoreleased array, or null). The
// children callback skips positions that IsVisitedData reports; it may take
// an open node from GetLeafNodeByData and change its cost and parent, and
// returns only the nodes it made.
using PossibleChildrenFunc = engine::Array* (engine::Ref::*)(PathNode* node, AStarUtil* search);

template <class T>
IsPossibleCoordFunc isPossibleCoordFunc(bool (T::*m)(const engine::Point&, const engine::Point&)) {
    return static_cast<IsPossibleCoordFunc>(m);
}
template <class T>
AdmissibleDistanceFunc admissibleDistanceFunc(unsigned (T::*m)(engine::Ref*)) {
    return static_cast<AdmissibleDistanceFunc>(m);
}
template <class T>
PossibleChildrenFunc possibleChildrenFunc(engine::Array* (T::*m)(PathNode*, AStarUtil*)) {
    return static_cast<PossibleChildrenFunc>(m);
}

// A best-first (A*) search over a graph that only the caller's callbacks
// know. One instance serves one search at a time; the open and closed lists
// belong to the search while it runs (callbacks read them through
// IsVisitedData and GetLeafNodeByData, and do not change a listed node's
// data). The lists are mirrored in position indexes so that these look-ups
// and the choice of the best node cost no walk over every node; a list
// replaced through its setter, or grown or shrunk from outside, is indexed
// afresh.
class AStarUtil : public engine::Ref {
public:
    // A goal is accepted only while its cost is at most this...
    static constexpr unsigned kDefaultMaxPathCost = 100;
    // ...and at most this many nodes are closed.
    static constexpr unsigned kDefaultMaxClosedNodes = 1000;

    AStarUtil();
    ~AStarUtil() override;
    bool init();

    virtual int type() const { return type_; }
    virtual void set_type(int type) { type_ = type; }
    // Retained.
    virtual engine::Ref* start_data() const { return start_data_.get(); }
    virtual void set_start_data(engine::Ref* data) { start_data_ = data; }
    virtual const engine::Point& dest_coord() const { return dest_coord_; }
    virtual void set_dest_coord(const engine::Point& coord) { dest_coord_ = coord; }
    // The closed list.
    virtual engine::Array* path_nodes() const { return path_nodes_.get(); }
    virtual void set_path_nodes(engine::Array* nodes) {
        path_nodes_ = nodes;
        closed_index_.valid = false;
    }
    // The open list, in the order nodes were added.
    virtual engine::Array* leaf_nodes() const { return leaf_nodes_.get(); }
    virtual void set_leaf_nodes(engine::Array* nodes) {
        leaf_nodes_ = nodes;
        open_index_.valid = false;
    }
    // The last search's path: from the destination back to the node after
    // the start.
    virtual engine::Array* path_result() const { return path_result_.get(); }
    virtual void set_path_result(engine::Array* nodes) { path_result_ = nodes; }
    // Kept for the caller; the search does not use it.
    virtual int total_cost() const { return total_cost_; }
    virtual void set_total_cost(int cost) { total_cost_ = cost; }
    // Not retained.
    virtual engine::Ref* target() const { return target_; }
    virtual void set_target(engine::Ref* target) { target_ = target; }
    virtual IsPossibleCoordFunc is_possible_coord_func() const { return is_possible_coord_func_; }
    virtual void set_is_possible_coord_func(IsPossibleCoordFunc func) { is_possible_coord_func_ = func; }
    virtual AdmissibleDistanceFunc admissible_distance_func() const { return admissible_distance_func_; }
    virtual void set_admissible_distance_func(AdmissibleDistanceFunc func) {
        admissible_distance_func_ = func;
    }
    virtual PossibleChildrenFunc possible_children_func() const { return possible_children_func_; }
    virtual void set_possible_children_func(PossibleChildrenFunc func) { possible_children_func_ = func; }

    unsigned max_path_cost() const { return max_path_cost_; }
    void set_max_path_cost(unsigned cost) { max_path_cost_ = cost; }
    unsigned max_closed_nodes() const { return max_closed_nodes_; }
    void set_max_closed_nodes(unsigned count) { max_closed_nodes_ = count; }

    // Stores the arguments, searches and answers path_result(), owned by
    // this search. Empty when the destination is unreachable, its path costs
    // more than max_path_cost(), or more than max_closed_nodes() nodes were
    // closed before it was reached; a failed search writes one log line.
    engine::Array* Search(int type, engine::Ref* start_data, const engine::Point& dest, engine::Ref* target,
                          IsPossibleCoordFunc is_possible, AdmissibleDistanceFunc admissible_distance,
                          PossibleChildrenFunc possible_children);

    // The target's estimate for data; 0 without a target or callback.
    unsigned AdmissibleDistance(engine::Ref* data);
    // The target's move test; false without a target or callback.
    bool IsPossibleCoordToMove(const engine::Point& from, const engine::Point& to);
    // Some closed node holds equal data.
    bool IsVisitedData(const engine::Ref* data) const;
    // The first open node holding equal data, or null.
    PathNode* GetLeafNodeByData(const engine::Ref* data) const;

    static int ManhattanDistance(const engine::Point& a, const engine::Point& b);

    // Writes the nodes to the log while the debug log is on.
    static void PrintPathNodes(const engine::Array* nodes);
    static void SetDebugLog(bool on);
    static bool IsDebugLog();

    // Steps of the search.
    // New open and closed lists holding only the start node.
    void ResetPath();
    // The open, unblocked node with the smallest estimate + cost; on equal
    // sums the larger cost, then the earlier one in the open list. Null when
    // there is none.
    PathNode* BestNode() const;
    // Closes the node and opens its children, or, without children, blocks
    // it.
    void Branch(PathNode* node);
    // Leaf off, into the closed list, out of the open list.
    void RemoveParentNode(PathNode* node);
    // Appends the children to the open list as they are.
    void AddBranchdNodes(const engine::Array* children);
    // path_result() from the node back to the node after the start.
    void LoadPathResult(PathNode* last);

private:
    // Exact float bits of a point (with -0 as 0), so equal points share a
    // key; no key for NaN coordinates, which equal nothing.
    using PointKey = std::uint64_t;
    static bool KeyOf(const engine::Ref* data, PointKey& key);

    struct ClosedIndex {
        bool valid = false;
        const engine::Array* list = nullptr;
        std::size_t count = 0;
        std::unordered_set<PointKey> points;
    };
    struct OpenIndex {
        bool valid = false;
        const engine::Array* list = nullptr;
        std::size_t count = 0;
        // The open list's nodes in its order, less those the search itself
        // has blocked: BestNode looks at these only.
        std::vector<PathNode*> candidates;
        std::unordered_map<PointKey, std::vector<PathNode*>> by_point;
    };

    void EnsureLists();
    const ClosedIndex& Closed() const;
    const OpenIndex& Open() const;
    void IndexOpened(PathNode* node);
    void IndexClosed(PathNode* node);
    bool IsAcceptable(const PathNode* node) const;

    int type_ = kPM_PATH_DATA_TYPE_POINT;
    engine::RefPtr<engine::Ref> start_data_;
    engine::Point dest_coord_;
    engine::RefPtr<engine::Array> path_nodes_;
    engine::RefPtr<engine::Array> leaf_nodes_;
    engine::RefPtr<engine::Array> path_result_;
    int total_cost_ = 0;
    engine::Ref* target_ = nullptr;
    IsPossibleCoordFunc is_possible_coord_func_ = nullptr;
    AdmissibleDistanceFunc admissible_distance_func_ = nullptr;
    PossibleChildrenFunc possible_children_func_ = nullptr;
    unsigned max_path_cost_ = kDefaultMaxPathCost;
    unsigned max_closed_nodes_ = kDefaultMaxClosedNodes;

    mutable ClosedIndex closed_index_;
    mutable OpenIndex open_index_;
};
