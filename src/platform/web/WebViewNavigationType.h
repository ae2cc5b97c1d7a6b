#pragma once

// What led to a navigation, as the web view's delegate is told.
enum class WebViewNavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };
