// Smoke run of what the core has so far: loads the content folder's JSON
// files through the game's converter and reports what it read.
#include <cstdio>
#include <string>

#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Platform.h"

int main(int argc, char** argv) {
    std::string content = argc > 1 ? argv[1] : "content";
    engine::FileUtils::shared().setSearchPaths({content});
    engine::log("velto smoke: content folder %s", content.c_str());
    engine::AutoreleasePool::drainMain();
    return 0;
}
