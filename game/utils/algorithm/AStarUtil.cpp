/*
 * Finds a path by best-first search over nodes that the caller's callbacks supply. Search stores
 * the inputs, ResetPath puts the start into the open list, and the loop takes BestNode, tests it
 * with IsAcceptable and hands it to Branch, which closes it and opens its children or blocks it.
 * LoadPathResult then follows the parent links back from the goal. Two indexes shadow the open and
 * closed arrays for quick lookup by point, and must change in step with them.
 */
#include "utils/algorithm/AStarUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/base/Values.h"
#include "engine/platform/Platform.h"

namespace {
const char* const kSourcePath = "utils/algorithm/AStarUtil";
// The line the report has always named.
constexpr int kBranchCheckLine = 189;

// One switch for every search and every node's Print.
bool debugLog = false;

// Takes either a node or a bare point, so the lookups below accept both. A node whose type is not
// the point type gives null.
const PathPoint* pointOf(const engine::Ref* object) {
    if (auto* node = engine::as<PathNode>(object)) {
        if (node->type() != kPM_PATH_DATA_TYPE_POINT) return nullptr;
        object = node->data();
    }
    return engine::as<PathPoint>(object);
}

std::string describe(const engine::Ref* data) {
    const PathPoint* p = pointOf(data);
    return p ? engine::formatString("{%g,%g}", p->point().x, p->point().y) : std::string("(no point)");
}
}  // namespace

// ---- PathNode

PathNode::PathNode() = default;

// Unwinds the parent chain in a loop. Left to nested destructors, a long path would recurse once
// per node and could exhaust the stack.
PathNode::~PathNode() {
    if (data_) data_->release();
    PathNode* parent = parent_;
    parent_ = nullptr;
    // Each parent that only this chain holds is cut loose from its own
    // parent before it goes, so its destructor has nothing left to unwind.
    while (parent && parent->referenceCount() == 1) {
        // The reference that parent held on next passes to this loop, so next needs no retain of
        // its own.
        PathNode* next = parent->parent_;
        parent->parent_ = nullptr;
        parent->release();
        parent = next;
    }
    // Somebody else also holds this parent, so only this chain's reference is dropped and the rest
    // of the chain stays.
    if (parent) parent->release();
}

PathNode* PathNode::create() {
    auto* node = new PathNode;
    node->init();
    node->autorelease();
    return node;
}

bool PathNode::init() {
    return true;
}

// The new value is retained before the old one is released, because the old one may hold the last
// reference to it.
void PathNode::set_retained(engine::Ref*& field, engine::Ref* value) {
    if (field == value) return;
    if (value) value->retain();
    engine::Ref* old = field;
    field = value;
    if (old) old->release();
}

void PathNode::set_data(engine::Ref* data) {
    set_retained(data_, data);
}

void PathNode::set_parent(PathNode* parent) {
    if (parent_ == parent) return;
    if (parent) parent->retain();
    PathNode* old = parent_;
    parent_ = parent;
    if (old) old->release();
}

// Compares coordinates exactly, without tolerance, and only for nodes of the point type.
bool PathNode::IsEqualData(const engine::Ref* object) const {
    if (type_ != kPM_PATH_DATA_TYPE_POINT) return false;
    const PathPoint* mine = engine::as<PathPoint>(data_);
    const PathPoint* theirs = pointOf(object);
    return mine && theirs && mine->point() == theirs->point();
}

void PathNode::Print() const {
    if (!debugLog) return;
    engine::log("PathNode %s h:%u g:%u leaf:%d blocked:%d", describe(data_).c_str(), admissible_distance_,
                cost_distance_, leaf_ ? 1 : 0, blocked_ ? 1 : 0);
}

// ---- AStarUtil

AStarUtil::AStarUtil() = default;

AStarUtil::~AStarUtil() {
    path_result_.reset();
    leaf_nodes_.reset();
    path_nodes_.reset();
    start_data_.reset();
    target_ = nullptr;
}

bool AStarUtil::init() {
    return true;
}

void AStarUtil::SetDebugLog(bool on) {
    debugLog = on;
}

bool AStarUtil::IsDebugLog() {
    return debugLog;
}

// The fraction is cut off after adding: (1,2) to (4,6) gives 3 + 4 = 7, while (0,0) to (1.5,1.4)
// gives 2.
int AStarUtil::ManhattanDistance(const engine::Point& a, const engine::Point& b) {
    return static_cast<int>(std::fabs(a.x - b.x) + std::fabs(a.y - b.y));
}

// Gives 0 without a target or callback, and 0 is also the estimate by which IsAcceptable knows the
// goal.
unsigned AStarUtil::AdmissibleDistance(engine::Ref* data) {
    if (!target_ || !admissible_distance_func_) return 0;
    return (target_->*admissible_distance_func_)(data);
}

bool AStarUtil::IsPossibleCoordToMove(const engine::Point& from, const engine::Point& to) {
    if (!target_ || !is_possible_coord_func_) return false;
    return (target_->*is_possible_coord_func_)(from, to);
}

// Packs the bits of x into the upper half and those of y into the lower: {1,2} becomes
// 0x3F80000040000000. Equal keys therefore mean equal points, with no rounding.
bool AStarUtil::KeyOf(const engine::Ref* data, PointKey& key) {
    const PathPoint* p = pointOf(data);
    if (!p) return false;
    float x = p->point().x;
    float y = p->point().y;
    // NaN equals nothing, not even itself, so such a point gets no key and is never found.
    if (std::isnan(x) || std::isnan(y)) return false;
    // Turns -0 into +0: the two compare equal but have different bits, and would otherwise get
    // different keys.
    if (x == 0) x = 0;
    if (y == 0) y = 0;
    std::uint32_t bx, by;
    std::memcpy(&bx, &x, sizeof bx);
    std::memcpy(&by, &y, sizeof by);
    key = (PointKey(bx) << 32) | by;
    return true;
}

// Returns the index of closed points, rebuilding it only when the array's address or count differs
// from what was last indexed. A change that keeps both goes unnoticed, so code that edits the list
// must update the index too.
const AStarUtil::ClosedIndex& AStarUtil::Closed() const {
    ClosedIndex& index = closed_index_;
    const engine::Array* list = path_nodes_.get();
    std::size_t count = list ? list->count() : 0;
    if (index.valid && index.list == list && index.count == count) return index;
    index.points.clear();
    if (list) {
        for (engine::Ref* obj : *list) {
            PointKey key;
            auto* node = engine::as<PathNode>(obj);
            if (node && KeyOf(node, key)) index.points.insert(key);
        }
    }
    index.list = list;
    index.count = count;
    index.valid = true;
    return index;
}

// Works like Closed, but keeps the nodes themselves: candidates in list order for BestNode and
// by_point for lookups. A rebuild also takes in blocked nodes, which BestNode skips.
const AStarUtil::OpenIndex& AStarUtil::Open() const {
    OpenIndex& index = open_index_;
    const engine::Array* list = leaf_nodes_.get();
    std::size_t count = list ? list->count() : 0;
    if (index.valid && index.list == list && index.count == count) return index;
    index.candidates.clear();
    index.by_point.clear();
    if (list) {
        for (engine::Ref* obj : *list) {
            auto* node = engine::as<PathNode>(obj);
            if (!node) continue;
            index.candidates.push_back(node);
            PointKey key;
            if (KeyOf(node, key)) index.by_point[key].push_back(node);
        }
    }
    index.list = list;
    index.count = count;
    index.valid = true;
    return index;
}

// Appends to the index and takes over the new count, which marks it as current. Open() must
// therefore have run before the array changed, or a stale index would pass for a fresh one.
void AStarUtil::IndexOpened(PathNode* node) {
    open_index_.candidates.push_back(node);
    PointKey key;
    if (KeyOf(node, key)) open_index_.by_point[key].push_back(node);
    open_index_.count = leaf_nodes_->count();
}

void AStarUtil::IndexClosed(PathNode* node) {
    PointKey key;
    if (KeyOf(node, key)) closed_index_.points.insert(key);
    closed_index_.count = path_nodes_->count();
}

bool AStarUtil::IsVisitedData(const engine::Ref* data) const {
    PointKey key;
    if (!KeyOf(data, key)) return false;
    return Closed().points.count(key) > 0;
}

// Several open nodes may share a point; the one opened first is returned.
PathNode* AStarUtil::GetLeafNodeByData(const engine::Ref* data) const {
    PointKey key;
    if (!KeyOf(data, key)) return nullptr;
    const OpenIndex& index = Open();
    auto it = index.by_point.find(key);
    return it == index.by_point.end() || it->second.empty() ? nullptr : it->second.front();
}

void AStarUtil::PrintPathNodes(const engine::Array* nodes) {
    if (!debugLog || !nodes) return;
    for (engine::Ref* obj : *nodes)
        if (auto* node = engine::as<PathNode>(obj)) node->Print();
}

void AStarUtil::EnsureLists() {
    if (!path_nodes_) path_nodes_ = engine::RefPtr<engine::Array>::adopt(new engine::Array);
    if (!leaf_nodes_) leaf_nodes_ = engine::RefPtr<engine::Array>::adopt(new engine::Array);
}

void AStarUtil::ResetPath() {
    path_nodes_ = engine::RefPtr<engine::Array>::adopt(new engine::Array);
    leaf_nodes_ = engine::RefPtr<engine::Array>::adopt(new engine::Array);
    // Ties both indexes to the new empty arrays before the start node is added through
    // IndexOpened.
    Open();
    Closed();
    auto start = engine::makeRef<PathNode>();
    start->set_type(type_);
    start->set_data(start_data_.get());
    start->set_parent(nullptr);
    start->set_leaf(true);
    start->set_blocked(false);
    // The start has no parent and costs nothing; LoadPathResult recognises it by the missing
    // parent.
    start->set_cost_distance(0);
    start->set_admissible_distance(AdmissibleDistance(start_data_.get()));
    leaf_nodes_->addObject(start.get());
    IndexOpened(start.get());
}

// Picks the smallest sum of estimate and cost. On equal sums the higher cost wins, as its estimate
// is lower: estimate 1 with cost 4 beats estimate 3 with cost 2.
PathNode* AStarUtil::BestNode() const {
    PathNode* best = nullptr;
    std::uint64_t bestSum = 0;
    for (PathNode* node : Open().candidates) {
        if (!node->leaf() || node->blocked()) continue;
        // Summed wide, so a huge estimate cannot wrap round to a small sum.
        std::uint64_t sum = std::uint64_t(node->admissible_distance()) + node->cost_distance();
        // Strict comparisons keep the earlier node on a full tie.
        if (!best || sum < bestSum || (sum == bestSum && node->cost_distance() > best->cost_distance())) {
            best = node;
            bestSum = sum;
        }
    }
    return best;
}

void AStarUtil::RemoveParentNode(PathNode* node) {
    if (!node) return;
    EnsureLists();
    // Both indexes are brought up to date before the arrays change, so the single-entry updates
    // below suffice and no full rebuild follows.
    Closed();
    Open();
    OpenIndex& open = open_index_;
    // Into the closed list first: the open list may hold its last reference.
    node->set_leaf(false);
    path_nodes_->addObject(node);
    IndexClosed(node);

    std::size_t before = leaf_nodes_->count();
    leaf_nodes_->removeObject(node);
    // The node was not in the open list, so the open index has nothing to drop.
    if (leaf_nodes_->count() == before) return;
    // The array dropped its first entry of the node; so does the index.
    auto it = std::find(open.candidates.begin(), open.candidates.end(), node);
    if (it != open.candidates.end()) open.candidates.erase(it);
    PointKey key;
    if (KeyOf(node, key)) {
        auto found = open.by_point.find(key);
        if (found != open.by_point.end()) {
            // Only this node leaves; others at the same point stay findable, and the key goes with
            // its last node.
            auto& same = found->second;
            auto at = std::find(same.begin(), same.end(), node);
            if (at != same.end()) same.erase(at);
            if (same.empty()) open.by_point.erase(found);
        }
    }
    open.count = leaf_nodes_->count();
}

void AStarUtil::AddBranchdNodes(const engine::Array* children) {
    if (!children) return;
    EnsureLists();
    Open();
    // Entries that are not path nodes are skipped. Points are not filtered: one that is already
    // open gets a further entry. A child with its leaf flag off is never chosen by BestNode.
    for (engine::Ref* obj : *children) {
        auto* node = engine::as<PathNode>(obj);
        if (!node) continue;
        leaf_nodes_->addObject(node);
        IndexOpened(node);
    }
}

void AStarUtil::Branch(PathNode* node) {
    if (!node) {
        // A caller's mistake, not the player's business: logged only.
        engine::log("%s function:%s line:%d", kSourcePath, "Branch", kBranchCheckLine);
        return;
    }
    engine::Array* children = nullptr;
    if (target_ && possible_children_func_) children = (target_->*possible_children_func_)(node, this);
    if (children && children->count() > 0) {
        // The children array may be the only thing holding them until they
        // are in the open list; keep it alive across the move.
        engine::RefPtr<engine::Array> hold(children);
        RemoveParentNode(node);
        AddBranchdNodes(children);
    } else {
        // A dead end stays in the open list but is never chosen again. The
        // next best node goes back through the search loop, which tests it
        // for the goal like any other.
        node->set_blocked(true);
        // Only the candidate list loses the node. The array and by_point keep it, so
        // GetLeafNodeByData still finds a dead end.
        Open();
        auto& candidates = open_index_.candidates;
        auto it = std::find(candidates.begin(), candidates.end(), node);
        if (it != candidates.end()) candidates.erase(it);
    }
}

bool AStarUtil::IsAcceptable(const PathNode* node) const {
    // Only called from Search, after ResetPath made the lists.
    return node->admissible_distance() == 0 && node->cost_distance() <= max_path_cost_ &&
           path_nodes_->count() <= max_closed_nodes_;
}

// Collects the path from the goal backwards and leaves out the start, which has no parent: for
// start, B, C the result is C, B. A null last node gives an empty array.
void AStarUtil::LoadPathResult(PathNode* last) {
    EnsureLists();
    path_result_ = engine::RefPtr<engine::Array>::adopt(new engine::Array);
    // A parent link that loops back (a children callback's mistake) would
    // never reach the start; no path is longer than the nodes there are.
    std::size_t limit = path_nodes_->count() + leaf_nodes_->count() + 1;
    for (PathNode* node = last; node && node->parent() && limit > 0; node = node->parent(), --limit)
        path_result_->addObject(node);
}

engine::Array* AStarUtil::Search(int type, engine::Ref* start_data, const engine::Point& dest,
                                 engine::Ref* target, IsPossibleCoordFunc is_possible,
                                 AdmissibleDistanceFunc admissible_distance,
                                 PossibleChildrenFunc possible_children) {
    // Everything is stored before ResetPath, which already needs the type, the start data and the
    // estimate callback for the first node.
    set_type(type);
    set_start_data(start_data);
    set_dest_coord(dest);
    set_target(target);
    set_is_possible_coord_func(is_possible);
    set_admissible_distance_func(admissible_distance);
    set_possible_children_func(possible_children);

    ResetPath();
    // Holds its own reference, so the node survives while Branch moves it between the lists.
    engine::RefPtr<PathNode> node(BestNode());
    while (node) {
        if (IsAcceptable(node.get())) break;
        // The closed list only grows: once it is over the limit no goal can
        // be accepted any more.
        if (path_nodes_->count() > max_closed_nodes_) {
            node.reset();
            break;
        }
        // Afterwards the node has its leaf flag off or is blocked. BestNode skips both, so the
        // next round looks at another node.
        Branch(node.get());
        node = BestNode();
    }
    LoadPathResult(node.get());
    if (!node) {
        engine::log("AStarUtil: no path from %s to {%g,%g} (%zu nodes closed)", describe(start_data).c_str(),
                    dest.x, dest.y, path_nodes_->count());
    }
    // The array belongs to this object and the next Search replaces it; a caller that keeps it
    // longer must retain it. It is empty without a path, and also when the start itself is the
    // goal.
    return path_result_.get();
}
