// MainMenuPathNode: one link of the level map's path. It stands unlit ("main/link2.png")
// until the map lights it, when the lit picture drops onto it and fades in.
//
// Ownership: `new`, then createView() hands it to the autorelease pool; the map that adds it
// owns it.
#pragma once

#include "widgets/ZKImage.h"

class MainMenuPathNode : public ZKImage {
public:
    static constexpr const char* kUnlitPicture = "main/link2.png";
    static constexpr const char* kLitPicture = "main/link1.png";
    /// Seconds the lit picture takes to drop into place and fade in.
    static constexpr float kLightSeconds = 0.2f;

    /// The unlit link.
    void createView();
    /// Lights the link: the lit picture drops from above onto it while it fades in.
    void displayOpen();
    /// The lit picture once displayOpen() has run, else null.
    ZKImage* getLitImage() const { return litImage; }

private:
    ZKImage* litImage = nullptr; // child
};
