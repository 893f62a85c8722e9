#pragma once
// The field-by-field conversions between the queue's records: an add-task
// input into a task, a task into the progress node its listeners see, and a
// file node into an add-task input.
#include <memory>

class AddTaskInput;
class FileNode;
class TaskInfo;
class TransNode;

std::shared_ptr<TaskInfo> taskInfoFromAddTaskInput(const std::shared_ptr<AddTaskInput>& input);
std::shared_ptr<TransNode> transNodeFromTaskInfo(const std::shared_ptr<TaskInfo>& task);
void fillTransTaskFromFileNode(const std::shared_ptr<AddTaskInput>& input, const std::shared_ptr<FileNode>& node);
