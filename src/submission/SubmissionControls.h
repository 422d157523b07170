#pragma once
// The controls of the submission's two windows, numbered by their window's hundreds, and the
// sizes of those windows.

namespace submission {

// The form, window 2.
inline constexpr int kFormWidth = 520;
inline constexpr int kFormHeight = 500;
inline constexpr int kFormFrame = 201;
inline constexpr int kFormImage = 202;
inline constexpr int kAuthorLabel = 203;
inline constexpr int kAuthorField = 204;
inline constexpr int kEmailLabel = 205;
inline constexpr int kEmailField = 206;
inline constexpr int kTitleLabel = 207;
inline constexpr int kTitleField = 208;
inline constexpr int kCategoryLabel = 209;
inline constexpr int kCategoryList = 210;
inline constexpr int kCodeLabel = 211;
inline constexpr int kNotesLabel = 212;
inline constexpr int kCodeEditor = 213;
inline constexpr int kSendButton = 214;
inline constexpr int kFormCancel = 215;

// The progress window, window 3.
inline constexpr int kProgressWidth = 500;
inline constexpr int kProgressHeight = 140;
inline constexpr int kProgressFrame = 301;
inline constexpr int kProgressImage = 302;
inline constexpr int kWaitLabel = 303;
inline constexpr int kSizeLabel = 304;
inline constexpr int kProgressBar = 305;
inline constexpr int kPercentLabel = 306;
inline constexpr int kProgressCancel = 307;

// The most characters a submitted code may have.
inline constexpr int kMaxCodeLength = 51200;

}  // namespace submission
