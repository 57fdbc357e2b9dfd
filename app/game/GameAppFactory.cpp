// The application the hosts run: the game.
#include "app/common/AppFactory.h"
#include "game_application.h"

std::unique_ptr<engine::ApplicationDelegate> CreateApplication() {
    return std::make_unique<GameApplication>();
}
