/*
 * Checks many SHA-256 digests in one call, compiled to WebAssembly with 128-bit vectors:
 * verifying the journal hashes every entry, and one call per batch costs far less than one
 * per entry. Four messages are hashed at once, one in each 32-bit lane of the vectors. No C
 * library: the module exports its memory, a message area, a result area and one call.
 *
 * Use: write the messages one after another into the message area (see `message_area`), each
 * as its length in bytes (4 bytes, little-endian), its bytes, then the 64 lower-case
 * hexadecimal digits of its expected digest; call `check(count, used)` with the number of
 * messages and of bytes written; read one byte per message at `result_area`: 1 when the
 * digest matches, 0 otherwise. `check` returns -1 when the messages overrun `used` bytes or
 * `count` exceeds the result area.
 */
#include <stdint.h>
#include <wasm_simd128.h>

#define EXPORT(name) __attribute__((export_name(name)))
#define MESSAGE_SIZE (1 << 20)
#define RESULT_SIZE 4096

static uint8_t messages[MESSAGE_SIZE];
static uint8_t results[RESULT_SIZE];
static uint32_t starts[RESULT_SIZE];
static uint32_t lengths[RESULT_SIZE];

#include "sha256Constants.h"

#define LANES 4

static inline v128_t rotr(v128_t x, int n) {
    return wasm_v128_or(wasm_u32x4_shr(x, n), wasm_i32x4_shl(x, 32 - n));
}

static inline uint32_t big_endian(const uint8_t* p) {
    return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}

/* One compression in each lane, of the 64-byte block at `blocks[lane]`; a lane whose bits
   of `active` are clear keeps its state. Both loops are unrolled so that the schedule and the
   constants live in locals. */
static void compress(v128_t state[8], const uint8_t* const blocks[LANES], v128_t active) {
    v128_t w[64];
    for (int t = 0; t < 16; t++)
        w[t] = wasm_u32x4_make(big_endian(blocks[0] + 4 * t), big_endian(blocks[1] + 4 * t),
                               big_endian(blocks[2] + 4 * t), big_endian(blocks[3] + 4 * t));
#pragma clang loop unroll(full)
    for (int t = 16; t < 64; t++) {
        v128_t s0 = rotr(w[t - 15], 7) ^ rotr(w[t - 15], 18) ^ wasm_u32x4_shr(w[t - 15], 3);
        v128_t s1 = rotr(w[t - 2], 17) ^ rotr(w[t - 2], 19) ^ wasm_u32x4_shr(w[t - 2], 10);
        w[t] = wasm_i32x4_add(wasm_i32x4_add(w[t - 16], s0), wasm_i32x4_add(w[t - 7], s1));
    }
    v128_t a = state[0], b = state[1], c = state[2], d = state[3];
    v128_t e = state[4], f = state[5], g = state[6], h = state[7];
#pragma clang loop unroll(full)
    for (int t = 0; t < 64; t++) {
        v128_t choice = wasm_v128_bitselect(f, g, e);
        v128_t majority = wasm_v128_bitselect(c, a, a ^ b);
        v128_t t1 = wasm_i32x4_add(
            wasm_i32x4_add(h, rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)),
            wasm_i32x4_add(choice, wasm_i32x4_add(wasm_i32x4_splat((int32_t)K[t]), w[t])));
        v128_t t2 = wasm_i32x4_add(rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22), majority);
        h = g;
        g = f;
        f = e;
        e = wasm_i32x4_add(d, t1);
        d = c;
        c = b;
        b = a;
        a = wasm_i32x4_add(t1, t2);
    }
    const v128_t added[8] = {a, b, c, d, e, f, g, h};
    for (int i = 0; i < 8; i++)
        state[i] = wasm_v128_bitselect(wasm_i32x4_add(state[i], added[i]), state[i], active);
}

/* One message as its lane reads it: its whole blocks in place, then its last bytes with the
   padding (a 1 bit, zeros, the length in bits as 64 bits big-endian) in one or two blocks. */
typedef struct {
    const uint8_t* data;
    uint32_t whole;
    uint32_t blocks;
    uint8_t tail[128];
} Lane;

static void prepare(Lane* lane, const uint8_t* data, uint32_t length) {
    lane->data = data;
    lane->whole = length / 64;
    uint32_t rest = length - lane->whole * 64;
    for (uint32_t i = 0; i < rest; i++) lane->tail[i] = data[lane->whole * 64 + i];
    lane->tail[rest] = 0x80;
    uint32_t padded = rest < 56 ? 64 : 128;
    for (uint32_t i = rest + 1; i < padded - 8; i++) lane->tail[i] = 0;
    uint64_t bits = (uint64_t)length * 8;
    for (int i = 0; i < 8; i++) lane->tail[padded - 8 + i] = (uint8_t)(bits >> (56 - 8 * i));
    lane->blocks = lane->whole + padded / 64;
}

/* Block `b` of a lane's message; past its end, any block (its result is not kept). */
static const uint8_t* block_of(const Lane* lane, uint32_t b) {
    if (b < lane->whole) return lane->data + 64 * b;
    return b - lane->whole < 2 ? lane->tail + 64 * (b - lane->whole) : lane->tail;
}

/* The digests of messages `first` to `first + count - 1` (at most LANES), each written as
   8 words into `digests`. */
static void digest_lanes(uint32_t first, uint32_t count, uint32_t digests[LANES][8]) {
    Lane lanes[LANES];
    uint32_t most = 0;
    for (uint32_t k = 0; k < LANES; k++) {
        if (k < count) {
            prepare(&lanes[k], messages + starts[first + k], lengths[first + k]);
        } else {
            prepare(&lanes[k], messages, 0);
            lanes[k].blocks = 0;
        }
        if (lanes[k].blocks > most) most = lanes[k].blocks;
    }
    v128_t state[8];
    for (int i = 0; i < 8; i++) state[i] = wasm_i32x4_splat((int32_t)H0[i]);
    for (uint32_t b = 0; b < most; b++) {
        const uint8_t* blocks[LANES];
        for (int k = 0; k < LANES; k++) blocks[k] = block_of(&lanes[k], b);
        v128_t active = wasm_i32x4_make(b < lanes[0].blocks ? -1 : 0, b < lanes[1].blocks ? -1 : 0,
                                        b < lanes[2].blocks ? -1 : 0, b < lanes[3].blocks ? -1 : 0);
        compress(state, blocks, active);
    }
    for (int i = 0; i < 8; i++) {
        uint32_t words[LANES];
        wasm_v128_store(words, state[i]);
        for (int k = 0; k < LANES; k++) digests[k][i] = words[k];
    }
}

static inline int nibble(uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

static int matches(const uint32_t state[8], const uint8_t* hex) {
    for (int word = 0; word < 8; word++) {
        uint32_t value = 0;
        for (int i = 0; i < 8; i++) {
            int n = nibble(hex[word * 8 + i]);
            if (n < 0) return 0;
            value = value << 4 | (uint32_t)n;
        }
        if (value != state[word]) return 0;
    }
    return 1;
}

EXPORT("message_area") uint8_t* message_area(void) { return messages; }
EXPORT("message_size") uint32_t message_size(void) { return MESSAGE_SIZE; }
EXPORT("result_area") uint8_t* result_area(void) { return results; }
EXPORT("result_size") uint32_t result_size(void) { return RESULT_SIZE; }

EXPORT("check") int32_t check(uint32_t count, uint32_t used) {
    if (count > RESULT_SIZE || used > MESSAGE_SIZE) return -1;
    uint32_t at = 0;
    for (uint32_t m = 0; m < count; m++) {
        if (used - at < 4) return -1;
        uint32_t length = (uint32_t)messages[at] | (uint32_t)messages[at + 1] << 8 |
                          (uint32_t)messages[at + 2] << 16 | (uint32_t)messages[at + 3] << 24;
        at += 4;
        if (length > used - at || used - at - length < 64) return -1;
        starts[m] = at;
        lengths[m] = length;
        at += length + 64;
    }
    for (uint32_t first = 0; first < count; first += LANES) {
        uint32_t taken = count - first < LANES ? count - first : LANES;
        uint32_t digests[LANES][8];
        digest_lanes(first, taken, digests);
        for (uint32_t k = 0; k < taken; k++) {
            uint32_t m = first + k;
            results[m] = (uint8_t)matches(digests[k], messages + starts[m] + lengths[m]);
        }
    }
    return (int32_t)count;
}

/* Without a C library this one is ours: the compiler calls it for array copies. */
void* memcpy(void* destination, const void* source, unsigned long length) {
    uint8_t* d = destination;
    const uint8_t* s = source;
    while (length--) *d++ = *s++;
    return destination;
}

void* memset(void* destination, int value, unsigned long length) {
    uint8_t* d = destination;
    while (length--) *d++ = (uint8_t)value;
    return destination;
}
