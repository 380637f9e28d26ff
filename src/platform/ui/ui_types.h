// The widget kit's component types, made available to object templates.
#pragma once

namespace qv {

class TypeRegistry;

/// Registers every widget-kit component type for templates by name (harmless to call again).
void register_ui_types();
/// The same, for callers that hold the registry (it is process-wide either way).
void register_ui_types(TypeRegistry& registry);

}  // namespace qv
