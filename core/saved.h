#pragma once

#include <functional>

// What a write that checks its key again under the write lock came to. The screens check the key
// first, for their message order; another desk may take the key between that check and the save,
// and then the save says so instead of writing a second row under it.
enum class Saved { Written, Refused, Taken };

// Whether the save went through. A key taken by then is told with refuseTaken, as the screen's own
// check before the save tells it; a refused write was told where it failed.
inline bool written(Saved saved, const std::function<void()> &refuseTaken)
{
    if (saved == Saved::Taken)
        refuseTaken();
    return saved == Saved::Written;
}

// A save that replaces what stands under its key only with the operator's agreement: asked first
// when something stands there (`stands`), and asked again when the write, made without agreement,
// finds that another desk stored something under the key meanwhile. write(agreed) saves, replacing
// only when agreed; true once written. Cancel writes nothing.
inline bool replaceAsking(bool stands, const std::function<bool()> &agrees,
                          const std::function<Saved(bool agreed)> &write)
{
    if (stands && !agrees())
        return false;
    Saved saved = write(stands);
    if (saved == Saved::Taken)
        saved = agrees() ? write(true) : Saved::Refused;
    return saved == Saved::Written;
}
