// Small components kept from the game's early days as examples: menu buttons for sample scenes,
// a typewriter check, and a class-chain sample. No shipped scene uses them; each does only what
// it logs or loads.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace qv {
class Label;
}

/// Four button actions that open the sample scenes "Level_1" to "Level_4".
class HomePageScript : public qv::Component {
  public:
    static constexpr const char* type_name = "HomePageScript";
    static void describe(qv::TypeBuilder<HomePageScript>& t);

    void Level_1();
    void Level_2();
    void Level_3();
    void Level_4();
};

/// A button's stand-in that does nothing.
class BackToButton : public qv::Component {
  public:
    static constexpr const char* type_name = "BackToButton";
};

/// Replays the typewriter effect on `Label`; `EE` writes the debug line "gg".
class TestEffect : public qv::Component {
  public:
    static constexpr const char* type_name = "TestEffect";
    static void describe(qv::TypeBuilder<TestEffect>& t);

    qv::Ref<qv::Label> Label;  // the label whose typewriter is replayed

    /// Shows the whole text at once, then types it again from the first character.
    void Restart();
    /// Writes the debug line "gg".
    void EE();
};

/// Builds a two-row jagged table when it starts and logs its shape: rows, both row lengths and
/// the first value, one debug line each.
class testJagg : public qv::Component {
  public:
    static constexpr const char* type_name = "testJagg";

    std::vector<std::vector<int>> table;  // the table built at start

    void start() override;
};

/// The base of the class-chain sample; `A` writes " i m in Humanoid Class ".
class Humanoid {
  public:
    virtual ~Humanoid() = default;
    /// Writes this class's debug line.
    virtual void A();
};

/// `A` runs Humanoid's first, then writes " i m in Enemy Class ".
class Enemy : public Humanoid {
  public:
    void A() override;
};

/// `A` writes only " i m in Orc Class ", without its bases' lines.
class Orc : public Enemy {
  public:
    void A() override;
};

/// When it starts, makes an Orc and calls its `A`.
class Test : public qv::Component {
  public:
    static constexpr const char* type_name = "Test";

    void start() override;
};

/// Pictures and a skin for an in-game log viewer; nothing reads them.
class Images : public qv::Component {
  public:
    static constexpr const char* type_name = "Images";
    static void describe(qv::TypeBuilder<Images>& t);

    std::vector<std::string> textures;  // picture names
    std::string skin;                   // the viewer's GUI skin by resource path
};
