#pragma once

namespace Velmora::Pretend {

// Key names of saved pairs. Keys marked "+ id" are followed by the writing component's id.
struct SaveKeys {
    static constexpr const char* Record = "rec";
    static constexpr const char* ProcessedRecord = "processed_rec";
    static constexpr const char* Temp = "temporary";
    static constexpr const char* PosX = "x";
    static constexpr const char* PosY = "y";
    static constexpr const char* IsActive = "active";  // + id
    static constexpr const char* Parent = "parent";
    static constexpr const char* ColliderArea = "collider_area";
    static constexpr const char* StickToOther = "stick_to_other";
    static constexpr const char* ArrayableKey = "array_key";              // + id
    static constexpr const char* ArrayableValue = "array_value";          // + id
    static constexpr const char* ArrayableSelectKey = "select_key";       // + id
    static constexpr const char* LastPlayedTween = "last_tween";          // + id
    static constexpr const char* PoolableRelease = "pool_release";        // + id
    static constexpr const char* TappableIndex = "tap_idx";               // + id
};

}  // namespace Velmora::Pretend
