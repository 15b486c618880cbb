// SPDX-License-Identifier: GPL-3.0-or-later
// Whether this build runs under AddressSanitizer, which reserves far more address space than a
// program's own use: g++ says so with __SANITIZE_ADDRESS__, clang++ through __has_feature.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define PELDOR_ADDRESS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELDOR_ADDRESS_SANITIZED 1
#endif
#endif
