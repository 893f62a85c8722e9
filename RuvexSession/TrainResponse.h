#pragma once
// One reply of the platform's train-ticket channel; the same fields and reading
// as a traffic-offence reply.
#include "RuvexSession/TrafficOffencesResponse.h"

class TrainResponse : public TrafficOffencesResponse {
public:
    using TrafficOffencesResponse::TrafficOffencesResponse;
};
