/*
 * Makes a batch from the puzzle's texture and later gives its pieces their opacity masks. The key
 * kept by Init names both the texture and the atlas, so Init must come before RequestAlphaMaps.
 * AddAlphaMaps serves the children present when it runs; a piece added afterwards gets no mask
 * from that call.
 */
#include "puzzles/match_figure/view/match_figure_view.h"

#include "engine/textures/TextureCache.h"
#include "puzzles/match_figure/entity/block_entity.h"
#include "utils/assert_util.h"
#include "utils/textures/pm_alpha_map_cache.h"

namespace {
const char* const kSourcePath = "puzzles/match_figure/view/match_figure_view";
}

MatchFigureView::MatchFigureView() = default;

MatchFigureView::~MatchFigureView() {
    PMAlphaMapCache::CancelSharedRequestsByTarget(this);
}

bool MatchFigureView::Init(MatchFigureManager* manager, const std::string& key, unsigned capacity) {
    manager_ = manager;
    key_ = key;
    engine::Texture2D* texture = engine::TextureCache::shared().addImage(key + ".png");
    if (texture && initWithTexture(texture, capacity)) return true;
    init();
    return false;
}

void MatchFigureView::RequestAlphaMaps() {
    PMAlphaMapCache::SharedCache()->AddAlphaMapByAtlasNameAsync(key_.c_str(), this,
                                                                engine::voidHandler(&MatchFigureView::AddAlphaMaps));
}

void MatchFigureView::AddAlphaMaps() {
    PMAlphaMapCache* cache = PMAlphaMapCache::SharedCache();
    for (engine::Node* child : getChildren()) {
        auto* piece = engine::as<BlockEntity>(child);
        // Children that are not pieces are passed over.
        if (!piece) continue;
        PMAlphaMap* map = cache->GetAlphaMapByName(piece->frame_name());
        if (!map) ReportFailedCheck(kSourcePath, "AddAlphaMaps", __LINE__);
        // A null map is set as well, replacing any mask the piece had before.
        piece->set_alpha_map(map);
    }
}
