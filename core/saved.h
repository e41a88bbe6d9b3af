#pragma once

// What a write that checks its key again under the write lock came to. The screens check the key
// first, for their message order; another desk may take the key between that check and the save,
// and then the save says so instead of writing a second row under it.
enum class Saved { Written, Refused, Taken };
