/*
 * Checks many SHA-256 digests in one call, compiled to WebAssembly: verifying the journal
 * hashes every entry, and one call per batch costs far less than one per entry. No C library:
 * the module exports its memory, a message area, a result area and one call.
 *
 * Use: write the messages one after another into the message area (see `message_area`), each
 * as its length in bytes (4 bytes, little-endian), its bytes, then the 64 lower-case
 * hexadecimal digits of its expected digest; call `check(count, used)` with the number of
 * messages and of bytes written; read one byte per message at `result_area`: 1 when the
 * digest matches, 0 otherwise. `check` returns -1 when the messages overrun `used` bytes or
 * `count` exceeds the result area.
 */
#include <stdint.h>

#define EXPORT(name) __attribute__((export_name(name)))
#define MESSAGE_SIZE (1 << 20)
#define RESULT_SIZE 4096

static uint8_t messages[MESSAGE_SIZE];
static uint8_t results[RESULT_SIZE];

/* SHA-256 round constants: the first 32 bits of the fractional parts of the cube roots of
   the first 64 primes. */
static const uint32_t K[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

/* Initial hash value: the first 32 bits of the fractional parts of the square roots of the
   first 8 primes. */
static const uint32_t H0[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                               0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

static inline uint32_t rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

/* One compression of the 64-byte block at `bytes` into `state`. Both loops are unrolled so
   that the schedule and the constants live in locals. */
static void compress(uint32_t state[8], const uint8_t* bytes) {
    uint32_t w[64];
    for (int t = 0; t < 16; t++)
        w[t] = (uint32_t)bytes[4 * t] << 24 | (uint32_t)bytes[4 * t + 1] << 16 |
               (uint32_t)bytes[4 * t + 2] << 8 | bytes[4 * t + 3];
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
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
}

/* The SHA-256 of `length` bytes: whole blocks straight from the message, then the last bytes
   with the padding (a 1 bit, zeros, the length in bits as 64 bits big-endian). */
static void digest(const uint8_t* data, uint32_t length, uint32_t state[8]) {
    for (int i = 0; i < 8; i++) state[i] = H0[i];
    uint32_t whole = length & ~63u;
    for (uint32_t at = 0; at < whole; at += 64) compress(state, data + at);
    uint8_t tail[128];
    uint32_t rest = length - whole;
    for (uint32_t i = 0; i < rest; i++) tail[i] = data[whole + i];
    tail[rest] = 0x80;
    uint32_t padded = rest < 56 ? 64 : 128;
    for (uint32_t i = rest + 1; i < padded - 8; i++) tail[i] = 0;
    uint64_t bits = (uint64_t)length * 8;
    for (int i = 0; i < 8; i++) tail[padded - 8 + i] = (uint8_t)(bits >> (56 - 8 * i));
    compress(state, tail);
    if (padded == 128) compress(state, tail + 64);
}

/* The value of a lower-case hexadecimal digit, or -1 for any other character. */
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
        uint32_t state[8];
        digest(messages + at, length, state);
        at += length;
        results[m] = (uint8_t)matches(state, messages + at);
        at += 64;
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
