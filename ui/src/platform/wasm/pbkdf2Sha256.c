/*
 * PBKDF2-HMAC-SHA-256 with a 32-byte result, compiled to WebAssembly for pages without
 * WebCrypto. No C library: the module exports its memory, an input area and three calls.
 *
 * Use: write the password then the salt into the input area (see `input_area`), call
 * `begin(password_length, salt_length)`, then `step(n)` until it returns 0 (each call runs
 * at most n iterations, so the caller can let the page paint between calls), then read the
 * 32 bytes at `result_area`. `begin` returns -1 when the lengths do not fit the area.
 */
#include <stdint.h>

#define EXPORT(name) __attribute__((export_name(name)))
#define INPUT_SIZE 8192

static uint8_t input[INPUT_SIZE];
static uint8_t result[32];

#include "sha256Constants.h"

static inline uint32_t rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

/* One compression: `out` = `state` updated with the 16 message words `m`. Both loops are
   unrolled so that the schedule and the constants live in locals: about twice as fast. */
static void compress(const uint32_t state[8], const uint32_t m[16], uint32_t out[8]) {
    uint32_t w[64];
    for (int t = 0; t < 16; t++) w[t] = m[t];
#pragma clang loop unroll(full)
    for (int t = 16; t < 64; t++) {
        uint32_t s0 = rotr(w[t - 15], 7) ^ rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
        uint32_t s1 = rotr(w[t - 2], 17) ^ rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
        w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
#pragma clang loop unroll(full)
    for (int t = 0; t < 64; t++) {
        uint32_t t1 =
            h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + K[t] + w[t];
        uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    out[0] = state[0] + a;
    out[1] = state[1] + b;
    out[2] = state[2] + c;
    out[3] = state[3] + d;
    out[4] = state[4] + e;
    out[5] = state[5] + f;
    out[6] = state[6] + g;
    out[7] = state[7] + h;
}

/* A message hashed in pieces: whole blocks are compressed as they fill. */
struct hasher {
    uint32_t state[8];
    uint8_t block[64];
    uint32_t used;
    uint64_t total;
};

static void block_words(const uint8_t* bytes, uint32_t words[16]) {
    for (int i = 0; i < 16; i++)
        words[i] = (uint32_t)bytes[4 * i] << 24 | (uint32_t)bytes[4 * i + 1] << 16 |
                   (uint32_t)bytes[4 * i + 2] << 8 | bytes[4 * i + 3];
}

static void hasher_start(struct hasher* s, const uint32_t state[8], uint64_t already) {
    for (int i = 0; i < 8; i++) s->state[i] = state[i];
    s->used = 0;
    s->total = already;
}

static void hasher_add(struct hasher* s, const uint8_t* data, uint32_t length) {
    uint32_t words[16];
    for (uint32_t i = 0; i < length; i++) {
        s->block[s->used++] = data[i];
        if (s->used == 64) {
            block_words(s->block, words);
            compress(s->state, words, s->state);
            s->used = 0;
        }
    }
    s->total += length;
}

/* Padding: a 1 bit, zeros, then the message length in bits as 64 bits big-endian. */
static void hasher_finish(struct hasher* s, uint32_t digest[8]) {
    uint64_t bits = s->total * 8;
    uint8_t one = 0x80, zero = 0;
    hasher_add(s, &one, 1);
    while (s->used != 56) hasher_add(s, &zero, 1);
    uint8_t length[8];
    for (int i = 0; i < 8; i++) length[i] = (uint8_t)(bits >> (56 - 8 * i));
    hasher_add(s, length, 8);
    for (int i = 0; i < 8; i++) digest[i] = s->state[i];
}

static void digest_bytes(const uint32_t digest[8], uint8_t out[32]) {
    for (int i = 0; i < 8; i++) {
        out[4 * i] = (uint8_t)(digest[i] >> 24);
        out[4 * i + 1] = (uint8_t)(digest[i] >> 16);
        out[4 * i + 2] = (uint8_t)(digest[i] >> 8);
        out[4 * i + 3] = (uint8_t)digest[i];
    }
}

/* Derivation in progress: the HMAC key's inner and outer states after their pad blocks,
   the last U and the running XOR of all U. */
static uint32_t inner[8], outer[8], u[8], t[8];
static uint32_t remaining;

EXPORT("input_area") uint8_t* input_area(void) { return input; }
EXPORT("input_size") uint32_t input_size(void) { return INPUT_SIZE; }
EXPORT("result_area") uint8_t* result_area(void) { return result; }

EXPORT("begin") int begin(uint32_t password_length, uint32_t salt_length, uint32_t iterations) {
    if (iterations < 1 || password_length > INPUT_SIZE ||
        salt_length > INPUT_SIZE - password_length)
        return -1;
    const uint8_t* password = input;
    const uint8_t* salt = input + password_length;

    /* HMAC key: the password, or its hash when longer than one block, padded with zeros. */
    uint8_t key[64] = {0};
    struct hasher s;
    if (password_length > 64) {
        uint32_t digest[8];
        hasher_start(&s, H0, 0);
        hasher_add(&s, password, password_length);
        hasher_finish(&s, digest);
        digest_bytes(digest, key);
    } else {
        for (uint32_t i = 0; i < password_length; i++) key[i] = password[i];
    }
    uint32_t words[16];
    uint8_t pad[64];
    for (int i = 0; i < 64; i++) pad[i] = key[i] ^ 0x36;
    block_words(pad, words);
    compress(H0, words, inner);
    for (int i = 0; i < 64; i++) pad[i] = key[i] ^ 0x5c;
    block_words(pad, words);
    compress(H0, words, outer);

    /* U1 = HMAC(password, salt || 00 00 00 01). */
    static const uint8_t block_index[4] = {0, 0, 0, 1};
    uint32_t digest[8];
    uint8_t inner_digest[32];
    hasher_start(&s, inner, 64);
    hasher_add(&s, salt, salt_length);
    hasher_add(&s, block_index, 4);
    hasher_finish(&s, digest);
    digest_bytes(digest, inner_digest);
    hasher_start(&s, outer, 64);
    hasher_add(&s, inner_digest, 32);
    hasher_finish(&s, u);
    for (int i = 0; i < 8; i++) t[i] = u[i];
    remaining = iterations - 1;
    if (remaining == 0) digest_bytes(t, result);
    return 0;
}

/* Runs at most `count` further iterations; returns how many are left. Each one is the HMAC
   of the previous 32-byte U: one padded block inside, one outside. */
EXPORT("step") uint32_t step(uint32_t count) {
    uint32_t inner_block[16] = {0}, outer_block[16] = {0}, inner_hash[8];
    inner_block[8] = outer_block[8] = 0x80000000;
    inner_block[15] = outer_block[15] = (64 + 32) * 8;
    uint32_t n = count < remaining ? count : remaining;
    for (uint32_t k = 0; k < n; k++) {
        for (int i = 0; i < 8; i++) inner_block[i] = u[i];
        compress(inner, inner_block, inner_hash);
        for (int i = 0; i < 8; i++) outer_block[i] = inner_hash[i];
        compress(outer, outer_block, u);
        for (int i = 0; i < 8; i++) t[i] ^= u[i];
    }
    remaining -= n;
    if (remaining == 0) digest_bytes(t, result);
    return remaining;
}

/* Without a C library these two are ours: the compiler calls them for zero-filled arrays
   and structure copies. */
void* memset(void* destination, int value, unsigned long length) {
    uint8_t* d = destination;
    while (length--) *d++ = (uint8_t)value;
    return destination;
}

void* memcpy(void* destination, const void* source, unsigned long length) {
    uint8_t* d = destination;
    const uint8_t* s = source;
    while (length--) *d++ = *s++;
    return destination;
}
