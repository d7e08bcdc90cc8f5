#pragma once
#include <cstddef>
#include <cstdint>

namespace Velmora::Platform {

// How much authored content may ask of the machine. A phone has little memory, and a scene
// file is data from outside: a count of two billion or templates that multiply each other must
// end in a load error naming the file and the JSON path, never in an abort or a frozen load.
// docs/CONTENT_LIMITS.md gives designers the same table; keep the two together.
struct ContentLimits {
    // Bytes of one scene, template, build.json or app.json file.
    static constexpr std::size_t kMaxContentFileBytes = 16u * 1024u * 1024u;
    // Objects one scene or template file makes once the templates in it are expanded; a pool
    // made at scene start (its items' objects together) is held to it too.
    static constexpr std::uint64_t kMaxSceneObjects = 100000;
    // Objects of all the templates one load reads and keeps for copying (those its objects
    // use and those its fields name): each may be at the limit above, but not without end.
    static constexpr std::uint64_t kMaxTemplateObjects = 200000;
    // Levels of objects within one file.
    static constexpr int kMaxObjectDepth = 64;
    // Templates inside templates.
    static constexpr int kMaxTemplateDepth = 16;
    // Items of one pool made at scene start (a BubbleController's m_total).
    static constexpr int kMaxPoolItems = 1000;
    // Particles of one particle effect (a PtdParticleController's m_total): far more than a
    // screen of confetti needs.
    static constexpr int kMaxParticles = 2000;
    // Images of one cloner (m_maxCount of a PtdCloneable or PtdTapCloneableCore, m_maxItem of a
    // PtdStackCloner): the reference and its copies, all made at scene start.
    static constexpr int kMaxClones = 1000;
    // Dots of one drawing canvas (a PtdCanvas's m_maxCapacity): the reference and its copies,
    // all made at scene start. A full page of brisk scribbling needs a few thousand.
    static constexpr int kMaxCanvasDots = 10000;
    // How many copies of an object of objectsEach objects (at least one) fit in the objects of
    // a scene: wanted when they all do. Pools and effects made at scene start are held to it.
    static constexpr int CopiesThatFit(std::uint64_t objectsEach, int wanted) {
        if (objectsEach == 0 || objectsEach * static_cast<std::uint64_t>(wanted) <= kMaxSceneObjects)
            return wanted;
        const std::uint64_t fits = kMaxSceneObjects / objectsEach;
        return static_cast<int>(fits > 0 ? fits : 1);
    }
    // Pixels on each side of app.json's windowSize and referenceResolution (the headless screen).
    static constexpr float kMaxScreenSide = 8192.0f;
};

}  // namespace Velmora::Platform
