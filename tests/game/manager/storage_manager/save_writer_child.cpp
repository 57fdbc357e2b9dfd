// The child process of the save crash test: continues from the save it finds
// in the folder given as its argument and writes a growing save in a loop,
// reporting each finished save as its step number on a line of its standard
// output, until it is killed.

#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "growing_save.h"
#include "manager/storage_manager/storage_manager.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    engine::FileUtils::shared().setWritablePath(argv[1]);
    StorageManager storage;
    int step = save_crash::StepOf(
        engine::as<engine::Dictionary>(StorageManager::LoadJsonData(StorageManager::SaveFilePath())));
    for (;;) {
        ++step;
        storage.set_save_data(save_crash::GrowingSave(step));
        if (!storage.SaveDataIntoJson()) return 1;
        const std::string line = std::to_string(step) + "\n";
        if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
        engine::AutoreleasePool::drainMain();
    }
}
