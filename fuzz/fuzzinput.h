// The fuzzer's bytes read one at a time by the targets that build a document
// from them; past the end every byte reads as 0, so a short input still makes
// a whole document.
#ifndef ZUVO_FUZZ_FUZZINPUT_H
#define ZUVO_FUZZ_FUZZINPUT_H

#include <cstddef>
#include <cstdint>

struct Input
{
    const uint8_t *data;
    size_t size;
    size_t at = 0;
    bool atEnd() const { return at >= size; }
    unsigned next() { return at < size ? data[at++] : 0; }
};

#endif
