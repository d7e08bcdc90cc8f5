#pragma once
#include <memory>

#include "platform/FieldCodec.h"

namespace Velmora::Platform {

// Records shared by reference (a saved record that an object keeps writing into while the
// store lists it too). Reading makes a new record; writing and copying follow the pointer.
template <class T>
struct FieldCodec<std::shared_ptr<T>> {
    static void Read(const Json& j, std::shared_ptr<T>& out, ReadContext& ctx, const std::string& path) {
        auto value = std::make_shared<T>();
        FieldCodec<T>::Read(j, *value, ctx, path);
        out = std::move(value);
    }
    static Json Write(const std::shared_ptr<T>& v) { return v ? FieldCodec<T>::Write(*v) : Json(nullptr); }
    static void Copy(const std::shared_ptr<T>& src, std::shared_ptr<T>& dst, CopyContext& ctx) {
        if (!src) {
            dst.reset();
            return;
        }
        dst = std::make_shared<T>();
        FieldCodec<T>::Copy(*src, *dst, ctx);
    }
};

}  // namespace Velmora::Platform
