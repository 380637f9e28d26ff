// The power-up store panel, laid out on the 1280x720 canvas: the home scene and the gameplay scene
// each build one under their interface root.
#pragma once

#include <string>

namespace qv {
class GameObject;
class World;
}  // namespace qv

namespace quorvik {

/// Where the panel sits among the scene's layers and what its close button does.
struct StorePanelOptions {
    int depth = 60;                          // the panel's frame; its parts and prompts draw above it
    qv::GameObject* close_target = nullptr;  // receiver of the close button; null: no close button
    std::string close_handler;               // the operation the close button sends
};

/// Builds "store_panel" (active, with its `store_script`) under `parent`: the coin balance
/// "total_cash", the six pages with their pictures, counts, buy and page buttons, and the prompts
/// "sry_prompt" and "itemOwnedPrompt". Returns the panel.
qv::GameObject& build_store_panel(qv::World& world, qv::GameObject& parent, const StorePanelOptions& options);

}  // namespace quorvik
