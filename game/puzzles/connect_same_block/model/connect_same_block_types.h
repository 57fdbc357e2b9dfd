#pragma once

// The state of a cell of the connect same board.
enum kPM_CONNECT_SAME_BLOCK_STATE {
    // An empty cell.
    kPM_CONNECT_SAME_BLOCK_STATE_NONE = 0,
    // An endpoint not yet joined.
    kPM_CONNECT_SAME_BLOCK_STATE_STATIC = 1,
    // A cell of a path.
    kPM_CONNECT_SAME_BLOCK_STATE_SELECTED = 2,
    // A joined endpoint.
    kPM_CONNECT_SAME_BLOCK_STATE_LINKED = 3,
};

// The kind of an endpoint or a path, 1 to 5. Empty cells are loaded with
// kind 0 and get none once a path has left them.
enum kPM_CONNECT_SAME_BLOCK_TYPE {
    kPM_CONNECT_SAME_BLOCK_TYPE_NONE = -1,
    kPM_CONNECT_SAME_BLOCK_TYPE_EMPTY = 0,
    kPM_CONNECT_SAME_BLOCK_TYPE_1 = 1,
    kPM_CONNECT_SAME_BLOCK_TYPE_2 = 2,
    kPM_CONNECT_SAME_BLOCK_TYPE_3 = 3,
    kPM_CONNECT_SAME_BLOCK_TYPE_4 = 4,
    kPM_CONNECT_SAME_BLOCK_TYPE_5 = 5,
};

constexpr int kConnectSameBlockKinds = 5;
