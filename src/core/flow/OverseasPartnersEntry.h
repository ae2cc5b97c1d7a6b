#pragma once

// The list of overseas partner firms, which the side menu opens.
struct OverseasPartnersEntry {
    static constexpr const char* kName = "overseasPartners";
};
