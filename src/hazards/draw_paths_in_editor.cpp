/*
 * Turns an ordered list of waypoints into the line segments that join them, reading their
 * positions afresh at each call.
 */
#include "hazards/draw_paths_in_editor.h"

#include "platform/core/fields.h"
#include "platform/core/game_object.h"

void DrawPathsInEditor::describe(qv::TypeBuilder<DrawPathsInEditor>& t) {
    t.field("waypoints", &DrawPathsInEditor::waypoints).field("color", &DrawPathsInEditor::color);
}

std::vector<std::pair<qv::Vec3, qv::Vec3>> DrawPathsInEditor::path_segments() const {
    std::vector<std::pair<qv::Vec3, qv::Vec3>> out;
    const qv::GameObject* previous = nullptr;
    for (const auto& ref : waypoints) {
        const qv::GameObject* go = ref.get();
        // A lost waypoint is bridged, not left as a gap: A, lost, C gives the one segment A to C.
        // Fewer than two live ones give an empty list.
        if (!go) continue;
        if (previous) out.emplace_back(previous->transform().position(), go->transform().position());
        previous = go;
    }
    return out;
}
