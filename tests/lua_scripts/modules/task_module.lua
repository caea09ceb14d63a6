-- Required for the first time from inside a task.
return {answer = 42}
